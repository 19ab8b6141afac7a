#pragma once
// AISoldier: the red army's foot soldier. Its squad ticks it every frame (alive or dead) and
// steps it at every physics step while it lives. Each step it follows what its attack zone found:
// no target, it stands and its attack forgets; a target closer than the stopping distance, it
// stands and hands the target to its attack; a farther target, it walks straight at it (along
// the ground) with the attack idle. A far low-priority target changes nothing. Whether the target
// lives is the attack's test. At its death it drops its tokens. Zone, token holder, attack and
// camera caretaker are parts of its own tree; the zone and the attack are required.
#include "game/core/IUpdateLoop.h"
#include "game/economy/TokensHolder.h"
#include "game/units/AttackZone.h"
#include "game/units/Soldier.h"
#include "game/units/SoldierAttack.h"

namespace game {

class CaretakerInCamera;

class AISoldier : public Soldier, public IFixedUpdateLoop, public IUpdateLoop {
public:
    // Content fields: the soldier's, then "_attackZone", "_stoppingDistance", "_tokensHolder",
    // "_soldierAttack", "_caretakerInCamera".
    static void Reflect(engine::TypeBuilder<AISoldier>& t);

    game::AttackZone* AttackZone() const { return _attackZone.Get(); }
    game::TokensHolder* TokensHolder() const { return _tokensHolder.Get(); }
    float StoppingDistance() const { return _stoppingDistance; }

    // The attack's tick, then the caretaker's.
    void Tick(float time) override;
    // Target following, then the attack's step.
    void FixedTick() override;
    // Drops the tokens.
    void OnDestroyed() override;

private:
    void FollowTarget();
    game::AttackZone& Zone() const;
    SoldierAttack& Attack() const;

    engine::Ref<game::AttackZone> _attackZone;
    float _stoppingDistance = 25;
    engine::Ref<game::TokensHolder> _tokensHolder;
    engine::Ref<SoldierAttack> _soldierAttack;
    engine::Ref<CaretakerInCamera> _caretakerInCamera;
};

} // namespace game
