/*
 * Places each active child that has a UiRect from its index alone, so child order decides the cell
 * and a repeated run gives the same result.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

void GridLayout::Reflect(TypeBuilder<GridLayout>& t) {
    // Arrange divides by Columns, so a value set from code must also be at least 1.
    t.Field("CellSize", &GridLayout::CellSize, AtLeast(0))
        .Field("Spacing", &GridLayout::Spacing)
        .Field("Columns", &GridLayout::Columns, AtLeast(1));
}

void GridLayout::Arrange() {
    std::vector<UiRect*> cells;
    for (Transform* child : GetTransform().Children())
        if (child->GetSceneObject().ActiveSelf())
            if (auto* rect = child->GetSceneObject().GetComponent<UiRect>()) cells.push_back(rect);
    const Vector2 step = CellSize + Spacing;
    for (size_t i = 0; i < cells.size(); ++i) {
        const size_t row = i / size_t(Columns);
        // A short last row is centred by its own count: five cells in three columns give columns
        // -1, 0, 1, then -0.5 and 0.5.
        const size_t inRow = std::min(size_t(Columns), cells.size() - row * size_t(Columns));
        const float column = float(i % size_t(Columns)) - float(inRow - 1) / 2;
        UiRect& cell = *cells[i];
        cell.AnchorMin = cell.AnchorMax = {0.5f, 1.0f};
        cell.Pivot = {0.5f, 0.5f};
        cell.AnchoredPosition = {column * step.x, -float(row) * step.y - CellSize.y / 2};
    }
}

} // namespace engine
