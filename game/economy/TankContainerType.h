#pragma once
// TankContainerType: which of the tank model's two attachment points a part hangs under: the hull
// (Base) or the turret (Tower), so a turret part turns with the turret.

namespace game {

enum class TankContainerType { Base = 0, Tower = 1 };

} // namespace game
