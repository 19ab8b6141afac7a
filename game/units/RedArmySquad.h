#pragma once
// RedArmySquad: a group of red units placed with a level segment — foot soldiers, transport and
// tank drivers, towers. It ticks them for its army, counts their deaths while it is enabled and
// raises Destroyed once, when every unit is dead; a squad with no units is never destroyed. From
// its first loss (unless it holds a boss) it counts the tokens reaching the commander's stack and,
// once as many arrived as its units drop, may show an interstitial, then never counts again.
// Vehicles and towers free their own objects when they die, so every walk over the unit arrays
// skips units that are gone. The units are scene objects of the segment; the squad refers to them.
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/ads_analytics/AdPlacements.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/core/IUpdateLoop.h"
#include "game/economy/IResource.h"
#include "game/economy/ITokensStack.h"
#include "game/units/AISoldier.h"
#include "game/units/AITankDriver.h"
#include "game/units/AITransportDriver.h"
#include "game/units/Tower.h"

namespace game {

class ITarget;

class RedArmySquad : public engine::Component, public IFixedUpdateLoop, public IUpdateLoop {
public:
    static constexpr const char* EventName = AdPlacements::SquadDestroyed.Placement;

    static void Reflect(engine::TypeBuilder<RedArmySquad>& t);
    void Construct(IAdvertisingService* advertisingService, IAnalyticsService* analyticsService,
                   ITokensStack* tokenStack);

    int Id() const { return _id; }
    // A squad that holds a boss tank (it never shows the interstitial).
    bool HasBoss() const { return _hasBoss; }
    bool IsAlive() const { return _destroyedUnitsCount < _squadUnitsCount; }
    // Every unit, dead or alive: soldiers, transport drivers, towers, tank drivers, each in order.
    std::vector<ITarget*> GetAllTargets() const;
    // Where the air strike aims: a live transport, tank, soldier or tower, else the squad itself.
    engine::Vector3 GetAliveUnitPosition() const;
    // Makes every unit still there forget the target its attack zone holds.
    void SquadClearTargets();

    void Tick(float deltaTime) override;
    void FixedTick() override;

    int SquadUnitsCount() const { return _squadUnitsCount; }
    int SquadTokensCount() const { return _squadTokensCount; }

    engine::Event<RedArmySquad*> Destroyed;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnUnitLost();
    void OnTokenAdded(IResource* resource);
    template <class F> void ForEachUnit(F&& f) const;

    int _id = 0;
    std::vector<engine::Ref<AISoldier>> _soldiers;
    std::vector<engine::Ref<AITransportDriver>> _transportDrivers;
    std::vector<engine::Ref<AITankDriver>> _tankDrivers;
    std::vector<engine::Ref<Tower>> _towers;
    bool _hasBoss = false;
    int _squadTokensCount = 0;
    int _tokensTaken = 0;
    int _squadUnitsCount = 0;
    int _destroyedUnitsCount = 0;
    bool _isFightStarted = false;
    bool _countingTokens = false;
    IAdvertisingService* _advertisingService = nullptr;
    IAnalyticsService* _analyticsService = nullptr;
    ITokensStack* _tokensStack = nullptr;
};

} // namespace game
