#pragma once
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/UIViewId.h"

namespace game {

// One entry of the view configuration: a pop-up's id and its object template.
struct UIViewPair {
    UIViewId Id = UIViewId::RateUs;
    engine::Ref<engine::SceneObject> Template;

    static void Reflect(engine::TypeBuilder<UIViewPair>& t) {
        t.Field("Id", &UIViewPair::Id).Field("Template", &UIViewPair::Template);
    }
};

} // namespace game
