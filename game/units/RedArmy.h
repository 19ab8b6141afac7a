#pragma once
// RedArmy: a segment's squads. The segment passes its frame and physics step down here only while
// it is the current segment; the army passes them to every squad in order. It counts destroyed
// squads while it is enabled and raises Defeated once, when the count reaches the number of squads
// it woke with. An army with no squads is never defeated. The squads are children of the army's
// object and owned by the scene; the army only refers to them.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/IUpdateLoop.h"
#include "game/units/IRedArmy.h"

namespace game {

class RedArmy : public engine::Component, public IRedArmy, public IUpdateLoop, public IFixedUpdateLoop {
public:
    static void Reflect(engine::TypeBuilder<RedArmy>& t);

    bool HasAliveSquad() const override { return GetAliveSquad() != nullptr; }
    engine::Transform& Center() const override { return GetTransform(); }
    std::vector<RedArmySquad*> Squads() const override;
    engine::Event<>& Defeated() override { return _defeated; }
    RedArmySquad* GetAliveSquad() const override;
    void Hide() override;
    void Show() override;

    // Ticks every squad with the current frame time; the argument is the segment's and unused.
    void Tick(float deltaTime) override;
    void FixedTick() override;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnSquadDestroyed(RedArmySquad* squad);

    std::vector<engine::Ref<RedArmySquad>> _squads;
    int _armyUnitsCount = 0;
    int _destroyedUnitsCount = 0;
    engine::Event<> _defeated;
};

} // namespace game
