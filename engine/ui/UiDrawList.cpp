#include "engine/ui/UiDrawList.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

void Collect(const SceneObject& o, std::vector<UiDrawItem>& out, float canvasScale) {
    if (!o.ActiveInHierarchy()) return;
    float alpha = -1.0f;
    for (auto& c : o.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->Rect()) continue;
        if (alpha < 0) alpha = CanvasGroup::EffectiveAlpha(o);
        UiBox box = g->Rect()->ScreenBox();
        if (box.Empty() || alpha * g->Color.A <= 0.0f) continue;
        UiDrawItem item;
        item.Color = g->Color;
        item.Color.A *= alpha;
        item.Min = box.Min;
        item.Max = box.Max;
        if (auto* image = dynamic_cast<Image*>(g)) {
            item.Points = image->FilledPolygon();
            if (item.Points.empty()) continue;
            item.Fan = image->Type == ImageType::Filled && image->FillMethod == FillMethod::Radial360 &&
                       image->FillAmount() < 1.0f;
            item.Sprite = image->Sprite;
            item.CornerRadius = image->CornerRadius * canvasScale;
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            if (text->Value.empty()) continue;
            item.Type = UiDrawItem::Kind::Text;
            item.Text = text->Value;
            Vector3 s = o.GetTransform().LossyScale();
            item.FontPixels = text->FontSize * canvasScale * s.y;
            item.Alignment = text->Alignment;
            item.Bold = text->Bold;
        } else {
            continue;
        }
        out.push_back(std::move(item));
    }
    for (Transform* child : o.GetTransform().Children()) Collect(child->GetSceneObject(), out, canvasScale);
}

} // namespace

void CollectUiDrawList(const Scene& scene, std::vector<UiDrawItem>& out) {
    out.clear();
    auto* events = scene.GetSystem<EventSystem>();
    if (!events) {
        EventSystem temp(const_cast<Scene&>(scene));
        for (Canvas* c : temp.CanvasesInDrawOrder()) Collect(c->GetSceneObject(), out, c->ScaleFactor());
        return;
    }
    for (Canvas* c : events->CanvasesInDrawOrder()) Collect(c->GetSceneObject(), out, c->ScaleFactor());
}

} // namespace engine
