/*
 * Drives four lists of units as one group and turns their individual deaths into a squad-wide
 * event. Waking fixes two totals, units and droppable tokens, and later events only count towards
 * them. The first loss in a squad without a boss also hooks the token stack, whose additions are
 * counted until they reach the token total and an interstitial may be shown. File-local templates
 * do the same work on each unit type, and references are tested before use because a unit may be
 * gone.
 */
#include "game/units/RedArmySquad.h"

#include "game/world/LoadChecks.h"

namespace game {

namespace {

template <class T> void AddTargets(std::vector<ITarget*>& out, const std::vector<engine::Ref<T>>& units) {
    for (const auto& unit : units)
        if (unit) out.push_back(unit.Get());
}

// Works for each unit type that offers AttackZone(). A unit may return no zone and is then passed
// over. The onlyAlive flag narrows the walk to living units.
template <class T> void ClearTargets(const std::vector<engine::Ref<T>>& units, bool onlyAlive = false) {
    for (const auto& unit : units)
        if (unit && (!onlyAlive || unit->IsAlive()))
            if (AttackZone* zone = unit->AttackZone()) zone->ClearAllTargetsInZone();
}

template <class T> int DroppedTokens(const std::vector<engine::Ref<T>>& units) {
    int sum = 0;
    for (const auto& unit : units)
        if (unit)
            if (const TokensHolder* holder = unit->TokensHolder()) sum += holder->DroppedTokens();
    return sum;
}

// List order decides which living unit is returned, and null tells the caller to try another kind
// of unit.
template <class T> T* FirstAlive(const std::vector<engine::Ref<T>>& units) {
    for (const auto& unit : units)
        if (unit && unit->IsAlive()) return unit.Get();
    return nullptr;
}

} // namespace

void RedArmySquad::Reflect(engine::TypeBuilder<RedArmySquad>& t) {
    t.Field("_id", &RedArmySquad::_id)
        .Field("_soldiers", &RedArmySquad::_soldiers)
        .Field("_transportDrivers", &RedArmySquad::_transportDrivers)
        .Field("_tankDrivers", &RedArmySquad::_tankDrivers)
        .Field("_towers", &RedArmySquad::_towers)
        .Field("_hasBoss", &RedArmySquad::_hasBoss)
        .OnLoaded(&RedArmySquad::CheckLoaded);
}

void RedArmySquad::CheckLoaded() {
    // OnUnitLost is what raises Destroyed, and it runs only on a unit's event, so four empty lists
    // would leave nothing to set it off.
    if (_soldiers.empty() && _transportDrivers.empty() && _tankDrivers.empty() && _towers.empty())
        FailLoadCheck(*this, "_soldiers",
                      "a squad with no units (soldiers, transport drivers, tank drivers or towers) is never "
                      "destroyed, so its army could never be defeated");
}

// The token stack may be null, in which case OnUnitLost starts no counting. With a stack given,
// OnTokenAdded uses the advertising service without a null test, so it must be given too.
void RedArmySquad::Construct(IAdvertisingService* advertisingService, IAnalyticsService* analyticsService,
                             ITokensStack* tokenStack) {
    _advertisingService = advertisingService;
    _analyticsService = analyticsService;
    _tokensStack = tokenStack;
}

std::vector<ITarget*> RedArmySquad::GetAllTargets() const {
    std::vector<ITarget*> out;
    AddTargets(out, _soldiers);
    AddTargets(out, _transportDrivers);
    AddTargets(out, _towers);
    AddTargets(out, _tankDrivers);
    return out;
}

// A whole kind is searched before the next one is tried, so a living transport driver is chosen
// even when soldiers come earlier in the fight.
engine::Vector3 RedArmySquad::GetAliveUnitPosition() const {
    if (auto* unit = FirstAlive(_transportDrivers)) return unit->GetTransform().Position();
    if (auto* unit = FirstAlive(_tankDrivers)) return unit->GetTransform().Position();
    if (auto* unit = FirstAlive(_soldiers)) return unit->GetTransform().Position();
    if (auto* unit = FirstAlive(_towers)) return unit->GetTransform().Position();
    return GetTransform().Position();
}

void RedArmySquad::SquadClearTargets() {
    ClearTargets(_transportDrivers);
    // Soldiers alone are filtered by IsAlive; the other kinds are cleared as long as their
    // reference still holds.
    ClearTargets(_soldiers, true);
    ClearTargets(_tankDrivers);
    ClearTargets(_towers);
}

void RedArmySquad::Tick(float deltaTime) {
    // Dead soldiers are ticked too: their death plays out through the frame.
    for (const auto& unit : _soldiers)
        if (unit) unit->Tick(deltaTime);
    for (const auto& unit : _tankDrivers)
        if (unit) unit->Tick(deltaTime);
    for (const auto& unit : _transportDrivers)
        if (unit) unit->Tick(deltaTime);
    for (const auto& unit : _towers)
        if (unit) unit->Tick(deltaTime);
}

void RedArmySquad::FixedTick() {
    // Unlike the frame tick, the physics step leaves dead soldiers out.
    for (const auto& unit : _soldiers)
        if (unit && unit->IsAlive()) unit->FixedTick();
    for (const auto& unit : _transportDrivers)
        if (unit) unit->FixedTick();
    for (const auto& unit : _tankDrivers)
        if (unit) unit->FixedTick();
    for (const auto& unit : _towers)
        if (unit) unit->FixedTick();
}

void RedArmySquad::OnWake() {
    // IsAlive compares losses with this total, so it answers false until the squad has woken: 0 <
    // 0 does not hold. The token total is also taken here, once; two soldiers dropping 3 each and
    // a tower dropping 4 make it 10.
    _squadUnitsCount =
        int(_towers.size() + _soldiers.size() + _transportDrivers.size() + _tankDrivers.size());
    // Tank drivers carry no token holder.
    _squadTokensCount = DroppedTokens(_towers) + DroppedTokens(_soldiers) + DroppedTokens(_transportDrivers);
}

// Hands each unit's loss event to f, hiding that towers expose theirs through Destroyed() and the
// others as a Dead member. Subscribing and unsubscribing share this walk, so both cover the same
// kinds of unit.
template <class F> void RedArmySquad::ForEachUnit(F&& f) const {
    for (const auto& unit : _towers)
        if (unit) f(unit->Destroyed());
    for (const auto& unit : _soldiers)
        if (unit) f(unit->Dead);
    for (const auto& unit : _transportDrivers)
        if (unit) f(unit->Dead);
    for (const auto& unit : _tankDrivers)
        if (unit) f(unit->Dead);
}

void RedArmySquad::OnEnable() {
    ForEachUnit([this](engine::Event<>& lost) { lost.Add(this, &RedArmySquad::OnUnitLost); });
}

void RedArmySquad::OnDisable() {
    ForEachUnit([this](engine::Event<>& lost) { lost.Remove(this, &RedArmySquad::OnUnitLost); });
    // The flag records whether the token handler is attached, so the stack is touched only when
    // there is something to remove.
    if (_countingTokens) {
        _tokensStack->Added().Remove(this, &RedArmySquad::OnTokenAdded);
        _countingTokens = false;
    }
}

void RedArmySquad::OnUnitLost() {
    // The counter rises before the event, so listeners to the last loss already see IsAlive() as
    // false. Equality rather than >= keeps a further loss from raising it again.
    if (++_destroyedUnitsCount == _squadUnitsCount) Destroyed.Raise(this);
    if (!_hasBoss && !_isFightStarted) {
        // Set even when there is no token stack, so only the first loss ever tries to start the
        // counting.
        _isFightStarted = true;
        if (_tokensStack) {
            _tokensStack->Added().Add(this, &RedArmySquad::OnTokenAdded);
            _countingTokens = true;
        }
    }
}

void RedArmySquad::OnTokenAdded(IResource*) {
    // With a total of 10, the first nine tokens return here and the tenth goes on. With a total of
    // 0, the first token already goes on.
    if (++_tokensTaken < _squadTokensCount) return;
    IInterstitialAd& ad = _advertisingService->Interstitial();
    if (ad.IsCanShow()) ad.Show(AdPlacements::SquadDestroyed.Type, EventName);
    // The handler is removed whether or not the ad could be shown, so a refused ad is not tried
    // again. Clearing the flag keeps OnDisable from removing the handler a second time.
    _tokensStack->Added().Remove(this, &RedArmySquad::OnTokenAdded);
    _countingTokens = false;
}

} // namespace game
