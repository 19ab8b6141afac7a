#pragma once

namespace game {

// Why a click on an upgrade line's button bought nothing.
enum class TransactionFailedType { NoMoney = 0, CurrentLevelIsMax = 1 };

} // namespace game
