/*
 * Works out a canvas's scale and layout box, and combines the canvas groups that affect an object.
 * The group queries share ForGroups, which climbs from the object towards the root.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/loop/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

float Canvas::ScaleFactor() const {
    if (Mode == CanvasMode::WorldSpace) return 1.0f;
    // Blending logarithms makes opposite ratios cancel: at 2160 x 960 against 1080 x 1920, logW is
    // 1 and logH is -1, so a match of 0.5 gives a scale of 1.
    float logW = std::log2(float(Screen::Width()) / ReferenceResolution.x);
    float logH = std::log2(float(Screen::Height()) / ReferenceResolution.y);
    return std::exp2(logW + (logH - logW) * math::Clamp01(MatchWidthOrHeight));
}

void Canvas::OnWake() { GetScene().EnsureSystem<EventSystem>(); }

UiBox Canvas::Box() const {
    if (Mode == CanvasMode::WorldSpace) {
        // Laid out in its own units around its pivot, which sits at the canvas object's origin.
        auto* r = GetComponent<UiRect>();
        if (!r) return {};
        UiBox box;
        // A 200 x 100 rectangle with pivot (0.5, 0) spans (-100, 0) to (100, 100).
        box.Min = -r->SizeDelta * r->Pivot;
        box.Max = box.Min + r->SizeDelta;
        return box;
    }
    float s = ScaleFactor();
    return {{0, 0}, {float(Screen::Width()) / s, float(Screen::Height()) / s}};
}

namespace {
template <class F> void ForGroups(const SceneObject& object, F&& f) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const SceneObject& o = t->GetSceneObject();
        bool stop = false;
        for (auto& c : o.Components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            // A disabled group is skipped before its IgnoreParentGroups is read, so it cannot end
            // the climb.
            if (!g || !g->IsEnabled()) continue;
            f(*g);
            stop = stop || g->IgnoreParentGroups;
        }
        // Tested after the whole object, so other groups on the same object still count.
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float a = 1.0f;
    ForGroups(object, [&](const CanvasGroup& g) { a *= g.Alpha; });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& object) {
    bool v = true;
    ForGroups(object, [&](const CanvasGroup& g) { v = v && g.Interactable; });
    return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneObject& object) {
    bool v = true;
    ForGroups(object, [&](const CanvasGroup& g) { v = v && g.BlocksRaycasts; });
    return v;
}

} // namespace engine
