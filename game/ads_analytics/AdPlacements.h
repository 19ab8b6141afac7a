#pragma once
// AdPlacements: every advertisement type and placement string the game passes to the ad units
// (and so to analytics), byte for byte, with its caller. The strings are what reports are keyed
// by: the odd spelling "ugprade_tank_armor" is part of them. The reward pop-up's offers and the
// air-strike pop-up's close interstitial take theirs from their content.
namespace game::AdPlacements {

struct Ad {
    const char* Type;
    const char* Placement;
};

// Interstitials.
inline constexpr Ad UpgraderClosed{"interstitial.tank.upgrader.close",
                                   "tank_upgrader"}; // both upgrade stations
inline constexpr Ad EnterCheckpoint{"interstitial.tank.enter.checkpoint", "enter_checkpoint"};
inline constexpr Ad MineDefused{"interstitial.mine.defused", "mine_defused"};
inline constexpr Ad SquadDestroyed{"interstitial.squad.dead", "squad_destroyed"};
inline constexpr const char* RewardedPopUpClosed =
    "interstitial.rewarded.popup.close"; // with the caller's placement

// Rewarded.
inline constexpr Ad InstantAirStrike{"rewarded.instant.airstrike", "get_airstrike_offer"};
inline constexpr Ad SkinShop{"rewarded.get.skin", "skin_shop"};
inline constexpr Ad UpgradeTankArmor{"rewarded.upgrade.armor", "ugprade_tank_armor"};
inline constexpr Ad UpgradeTankAttack{"rewarded.upgrade.attack", "upgrade_attack"};
inline constexpr Ad UpgradeTankSpeed{"rewarded.upgrade.speed", "upgrade_tank_speed"};
inline constexpr Ad UpgradeCommanderAttack{"rewarded.upgrade.attack", "upgrade_commander_attack"};

// The banner reports under its own.
inline constexpr Ad Banner{"banner", "default"};

} // namespace game::AdPlacements
