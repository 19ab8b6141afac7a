/*
 * Runs the player's unit frame by frame and carries it through death and revival. Each frame
 * advances the attack and the range line and then picks the target that the physics step's firing
 * works with. Tokens reach the stack by touch or through AddResource, and the stack's count
 * travels to and from the commander record. Losing the last hit points shuts down movement, line,
 * target and collider; both revive calls end in Revive, which brings the unit back.
 */
#include "game/units/Commander.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Yielder.h"
#include "game/economy/Token.h"
#include "game/economy/TokensStack.h"
#include "game/economy/CommanderSkin.h"
#include "game/economy/CommanderUpgrader.h"
#include "game/units/AttackZone.h"
#include "game/units/AttackZoneView.h"
#include "game/units/RequiredPart.h"
#include "game/units/SoldierAttack.h"

namespace game {

namespace {

template <class T> T& Require(const engine::Ref<T>& part, const Commander& owner, const char* what) {
    return RequiredPart(part, owner, "Commander", what);
}

} // namespace

void Commander::Reflect(engine::TypeBuilder<Commander>& t) {
    ReflectSoldier(t);
    t.Field("_tokensStack", &Commander::_tokensStack)
        .Field("_attackZone", &Commander::_attackZone)
        .Field("_attackZoneView", &Commander::_attackZoneView)
        .Field("_attack", &Commander::_attack)
        .Field("_upgrader", &Commander::_upgrader)
        .Field("_skin", &Commander::_skin)
        .Field("_aimTransform", &Commander::_aimTransform);
}

// Has to run before OnStart for saved tokens to come back. Without it _storage stays null,
// RestoreTokens leaves the stack alone and Save throws. The pointer refers to the service's own
// storage, which must outlive this component.
void Commander::Construct(ZorvikGames::Save::ISaveLoadService* saveLoadService) {
    _storage = &saveLoadService->GetStorage<ZorvikGames::Save::CommanderStorage>();
}

// Falls back to the commander's own transform when no aim object is set, so callers get a usable
// transform either way.
engine::Transform& Commander::AimTransform() const {
    if (engine::SceneObject* aim = _aimTransform.Get()) return aim->GetTransform();
    return GetTransform();
}

game::AttackZoneView& Commander::AttackZoneView() {
    return Require(_attackZoneView, *this, "range line");
}
ITokensStack& Commander::TokensStack() {
    return Stack();
}
game::TokensStack& Commander::Stack() const {
    return Require(_tokensStack, *this, "token stack");
}
CommanderUpgrader& Commander::Upgrader() {
    return Require(_upgrader, *this, "upgrade station");
}
game::AttackZone& Commander::AttackZone() const {
    return Require(_attackZone, *this, "attack zone");
}
SoldierAttack& Commander::Attack() const {
    return Require(_attack, *this, "attack");
}

void Commander::Tick() {
    const float deltaTime = engine::Time::DeltaTime();
    Attack().Tick(deltaTime);
    AttackZoneView().Tick(deltaTime);
    // Chosen last, so a target set or dropped here is first seen by the attack's own Tick in the
    // next frame.
    ChooseTarget();
}

void Commander::FixedTick() {
    Attack().FixedTick();
}

void Commander::ChooseTarget() {
    ITarget* target = AttackZone().CurrentTarget();
    // The choice is made afresh every frame, so a single frame of movement, death or an empty zone
    // is enough to drop the target.
    if (IsAlive() && !Movement().IsMoving() && target)
        Attack().SetTarget(target);
    else
        Attack().ForgetTarget();
}

void Commander::AddResource(Token* resource) {
    Stack().Add(resource, true);
}

void Commander::Save() {
    if (!_storage)
        throw engine::InvalidOperationError("Commander on '" + GetSceneObject().Path() +
                                            "' has no commander record to save into (no save service)");
    // The count goes into the record first, because the storage call below takes no arguments and
    // can save only what the record already holds.
    _storage->CommanderData().TokensInStorage = Stack().Count();
    _storage->Save();
}

void Commander::NormalRevive() {
    // Raised ahead of Revive, at a point where the hit points have not been reset yet.
    _onNormalRevive.Raise();
    Revive();
}

void Commander::BetterRevive() {
    _onBetterRevive.Raise();
    Revive();
}

void Commander::Revive() {
    // Hit points return before the collider does. OnTriggerBegin turns away the dead, so a token
    // touched once the collider is on meets a living commander.
    Health().ResetHealthPoints();
    GetSceneObject().SetActive(true);
    SetColliderEnabled(true);
    Animation().Restart();
    AttackZoneView().ShowLine();
}

void Commander::OnStart() {
    RestoreTokens();
    // The saved skin is worn from the first frame of every start.
    Require(_skin, *this, "skin").LoadSkin();
}

void Commander::RestoreTokens() {
    if (_storage) Stack().Restore(_storage->CommanderData().TokensInStorage);
}

void Commander::OnTriggerBegin(engine::Collider& other) {
    if (IsDead()) return;
    Token* token = other.GetSceneObject().GetComponent<Token>();
    // Objects without a Token and tokens that refuse are left untouched; Take is called only after
    // CanTake agrees.
    if (!token || !token->CanTake()) return;
    token->Take();
    AddResource(token);
}

void Commander::SetColliderEnabled(bool enabled) {
    if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

void Commander::OnHealthPointsEnded() {
    Movement().Stop();
    AttackZoneView().HideLine();
    Animation().PlayDead();
    // Dropped at once instead of waiting for ChooseTarget in the next Tick, so a physics step that
    // falls in between has no target left from before the death.
    Attack().ForgetTarget();
    SetColliderEnabled(false);
    StartRoutine(DestroyWithDelay());
}

// Destroys nothing despite its name: it waits KilledDelay seconds and then raises the Killed
// event.
engine::Routine Commander::DestroyWithDelay() {
    co_await Yielder::WaitForSeconds(KilledDelay);
    _killed.Raise();
}

} // namespace game
