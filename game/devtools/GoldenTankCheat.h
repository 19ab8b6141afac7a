#pragma once
// GoldenTankCheat: a button that starts the golden tank without an advertisement, on every
// (`_clicksToUse` + 1)-th press: each press logs "golden-tank cheat: {count}" with the count of
// presses before it; below `_clicksToUse` the count goes up, otherwise it goes back to 0, the
// tank takes its place as its death place with its route cursor one point on
// (ChangeDeathPositionUntilCheat) and the offer starts a golden period (CreateGoldenTank), which
// does nothing while one is active. The game's own first-use flag and destruction count stay as
// they are. The count lives as long as the component.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "game/ui/offers/GoldenTankOffer.h"
#include "game/units/BlueArmyTank.h"

namespace game {

class GoldenTankCheat : public engine::Component {
public:
    // Content fields: "_goldenTankOffer", "_cheatButton", "_blueArmyTank" (all required),
    // "_clicksToUse" (2).
    static void Reflect(engine::TypeBuilder<GoldenTankCheat>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnCheatClicked();

    engine::Ref<GoldenTankOffer> _goldenTankOffer;
    engine::Ref<engine::Button> _cheatButton;
    engine::Ref<BlueArmyTank> _blueArmyTank;
    int _clicksToUse = 2;
    int _currentClicksCount = 0;
};

} // namespace game
