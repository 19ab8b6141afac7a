#pragma once
// BossItemsDropper: one kind of a boss's loot (tokens, a skin card). BossDeadEffect calls Drop
// once, when the boss is destroyed, after it has taken the loot out of the boss's tree.
#include "engine/loop/Behaviour.h"

namespace game {

class BossItemsDropper : public engine::Behaviour {
public:
    virtual void Drop() = 0;
};

} // namespace game
