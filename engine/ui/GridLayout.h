#pragma once
// GridLayout: places the active children of its element in rows of `Columns` cells, from the top
// down, each row centred across the element. A child's cell is CellSize (canvas units) and cells
// stand Spacing apart; the layout owns the children's anchors and pivot (top centre, cell centre)
// and their anchored position, not their size or scale. It arranges at every late update, and at
// once when its owner calls Arrange (after adding or removing children in the same frame).
// Inactive children take no cell, so an element switched off before its end-of-frame destruction
// leaves its place at once.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class GridLayout : public Component {
public:
    static void Reflect(TypeBuilder<GridLayout>& t);

    Vector2 CellSize{100, 100};
    Vector2 Spacing{0, 0};
    int Columns = 3;

    void Arrange();

protected:
    void OnLateUpdate() override { Arrange(); }
};

} // namespace engine
