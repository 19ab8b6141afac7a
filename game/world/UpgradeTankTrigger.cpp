/*
 * Keeps the station's ground sprite and label in step with its trigger collider, by extending the
 * base zone's Disable and Enable.
 */
#include "game/world/UpgradeTankTrigger.h"

#include "game/world/LoadChecks.h"

namespace game {

void UpgradeTankTrigger::Reflect(engine::TypeBuilder<UpgradeTankTrigger>& t) {
    // Brings in the base zone's _collider field, which the switching below relies on.
    t.Base<Trigger<ICommander>>();
    t.Field("_spriteRenderer", &UpgradeTankTrigger::_spriteRenderer)
        .Field("_label", &UpgradeTankTrigger::_label)
        .OnLoaded(&UpgradeTankTrigger::CheckLoaded);
}

void UpgradeTankTrigger::CheckLoaded() {
    RequireSet(*this, bool(_spriteRenderer), "_spriteRenderer");
    RequireSet(*this, bool(_label), "_label");
}

void UpgradeTankTrigger::Disable() {
    // The base call switches the collider; without it only the marks would change and the zone
    // would go on reporting entries.
    Trigger::Disable();
    ShowMarks(false);
}

void UpgradeTankTrigger::Enable() {
    Trigger::Enable();
    ShowMarks(true);
}

void UpgradeTankTrigger::ShowMarks(bool shown) {
    RequiredPart(_spriteRenderer, *this, "UpgradeTankTrigger", "sprite renderer").SetEnabled(shown);
    RequiredPart(_label, *this, "UpgradeTankTrigger", "label").SetEnabled(shown);
}

} // namespace game
