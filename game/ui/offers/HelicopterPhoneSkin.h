#pragma once
// HelicopterPhoneSkin: the visible model of a helicopter phone, which shrinks away once the call
// is made.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

class HelicopterPhoneSkin : public engine::Component {
public:
    static constexpr float HideDuration = 0.5f;

    // Content field: "_hidables", the parts that shrink.
    static void Reflect(engine::TypeBuilder<HelicopterPhoneSkin>& t);
    // Every part scales to zero over HideDuration.
    void Hide();

private:
    void CheckLoaded();

    std::vector<engine::Ref<engine::SceneObject>> _hidables;
};

} // namespace game
