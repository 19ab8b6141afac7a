#pragma once
// UpgradeTankTrigger: the zone of the tank's upgrade station, behind the tank. Switching it off or
// on also hides or shows its ground sprite and its label, so the player sees where the station
// opens only while it can. All three parts are required.
#include "engine/content/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/units/ICommander.h"
#include "game/world/Trigger.h"

namespace game {

class UpgradeTankTrigger : public Trigger<ICommander> {
public:
    // Content fields: the zone's "_collider", then "_spriteRenderer" and "_label".
    static void Reflect(engine::TypeBuilder<UpgradeTankTrigger>& t);

    void Disable() override;
    void Enable() override;

private:
    void CheckLoaded();
    void ShowMarks(bool shown);

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Text> _label;
};

} // namespace game
