#include "game/world/UpgradeTankTrigger.h"

#include "game/world/LoadChecks.h"

namespace game {

void UpgradeTankTrigger::Reflect(engine::TypeBuilder<UpgradeTankTrigger>& t) {
    t.Base<Trigger<ICommander>>();
    t.Field("_spriteRenderer", &UpgradeTankTrigger::_spriteRenderer)
        .Field("_label", &UpgradeTankTrigger::_label)
        .OnLoaded(&UpgradeTankTrigger::CheckLoaded);
}

void UpgradeTankTrigger::CheckLoaded() {
    if (!_spriteRenderer)
        FailLoadCheck(*this, "_spriteRenderer", "the station's zone needs its ground sprite");
    if (!_label) FailLoadCheck(*this, "_label", "the station's zone needs its label");
}

void UpgradeTankTrigger::Disable() {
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
