#pragma once
// UpgradableSkin: the base of every part the tank's visual model mounts (armor plates, speed
// parts, weapon models). It says under which attachment point the part goes (PlaceInTank) and
// grows the part in when it is shown: from scale zero to its full local scale (_scale, default
// one) over _showDuration seconds of game time (default 0.2), then a settling tween to the same
// scale for 0.3 s. The part belongs to the tank's model once mounted; Destroy removes its object
// at the end of the frame.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/economy/TankContainerType.h"

namespace game {

class UpgradableSkin : public engine::Component {
public:
    // Content fields: "_scale", "_showDuration" (not negative), "_placeInTank" ("Base", "Tower").
    static void Reflect(engine::TypeBuilder<UpgradableSkin>& t);

    TankContainerType PlaceInTank() const { return _placeInTank; }
    const engine::Vector3& FullScale() const { return _scale; }

    // Activates the part's object; with `animate`, grows it in as the class comment says.
    void Show(bool animate);
    void Destroy();

protected:
    engine::Vector3 _scale{1, 1, 1};
    float _showDuration = 0.2f;
    // Every kind of part names its attachment point, so the field lives here once.
    TankContainerType _placeInTank = TankContainerType::Base;
};

} // namespace game
