/*
 * Listens to its button only while enabled and keeps the press count in one member. The press that
 * finds the count at its limit resets it, then calls the tank and after it the offer.
 */
#include "game/devtools/GoldenTankCheat.h"

#include "engine/core/Log.h"
#include "game/world/LoadChecks.h"

namespace game {

void GoldenTankCheat::Reflect(engine::TypeBuilder<GoldenTankCheat>& t) {
    t.Field("_goldenTankOffer", &GoldenTankCheat::_goldenTankOffer)
        .Field("_cheatButton", &GoldenTankCheat::_cheatButton)
        .Field("_blueArmyTank", &GoldenTankCheat::_blueArmyTank)
        .Field("_clicksToUse", &GoldenTankCheat::_clicksToUse)
        .OnLoaded(&GoldenTankCheat::CheckLoaded);
}

void GoldenTankCheat::CheckLoaded() {
    RequireSet(*this, bool(_goldenTankOffer), "_goldenTankOffer");
    RequireSet(*this, bool(_cheatButton), "_cheatButton");
    RequireSet(*this, bool(_blueArmyTank), "_blueArmyTank");
}

void GoldenTankCheat::OnEnable() {
    _cheatButton->OnClick.AddListener(this, &GoldenTankCheat::OnCheatClicked);
}

void GoldenTankCheat::OnDisable() {
    _cheatButton->OnClick.RemoveListener(this, &GoldenTankCheat::OnCheatClicked);
}

void GoldenTankCheat::OnCheatClicked() {
    engine::Log::Info("golden-tank cheat: {0}", _currentClicksCount);
    // The count is compared before it is raised. With _clicksToUse at 2 the presses find 0, 1 and
    // 2: two only count, the third fires. At 0 or below every press fires.
    if (_currentClicksCount < _clicksToUse) {
        ++_currentClicksCount;
        return;
    }
    _currentClicksCount = 0;
    _blueArmyTank->ChangeDeathPositionUntilCheat();
    _goldenTankOffer->CreateGoldenTank();
}

} // namespace game
