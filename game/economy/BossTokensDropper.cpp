/*
 * Throws a boss's tokens to their landing points and later sends them after the commander who
 * steps into the zone. Drop throws one token per point and starts a timer, which OnUpdate advances
 * in game time. When it completes, the zone's collider is enabled, and the first commander
 * reported inside starts Collecting. That routine starts one Chasing routine per token, and these
 * run side by side.
 */
#include "game/economy/BossTokensDropper.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/Yielder.h"
#include "game/economy/TokenThrow.h"
#include "game/economy/TokensObjectPool.h"
#include "game/ui/RewardPopUpContent.h"
#include "game/units/ICommander.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void BossTokensDropper::Reflect(engine::TypeBuilder<BossTokensDropper>& t) {
    t.Field("_tokensPoints", &BossTokensDropper::_tokensPoints)
        .Field("_collider", &BossTokensDropper::_collider)
        .Field("_jumpSettings", &BossTokensDropper::_jumpSettings)
        .Field("_tokenType", &BossTokensDropper::_tokenType)
        .Field("_dropDuration", &BossTokensDropper::_dropDuration, engine::AtLeast(0))
        .Field("_tokensMultiplier", &BossTokensDropper::_tokensMultiplier)
        .Field("_rewardContent", &BossTokensDropper::_rewardContent)
        .OnLoaded(&BossTokensDropper::CheckLoaded);
}

void BossTokensDropper::CheckLoaded() {
    RequireSet(*this, bool(_collider), "_collider");
    // Trigger reports reach the components of the collider's own object.
    if (_collider && &_collider->GetSceneObject() != &GetSceneObject())
        FailLoadCheck(*this, "_collider",
                      "must sit on the dropper's own object, whose components hear its touches");
    for (size_t i = 0; i < _tokensPoints.size(); ++i)
        RequireSet(*this, bool(_tokensPoints[i]), "_tokensPoints[" + std::to_string(i) + "]");
}

engine::Collider& BossTokensDropper::Zone() const {
    return RequiredPart(_collider, *this, "BossTokensDropper", "_collider");
}

void BossTokensDropper::SetReward(RewardPopUpContent* content, float multiplier) {
    _rewardContent = content;
    _tokensMultiplier = multiplier;
}

void BossTokensDropper::OnWake() {
    // The zone stays closed until the drop timer completes, so a commander standing there cannot
    // start the collection while tokens are still in flight.
    Zone().SetEnabled(false);
}

void BossTokensDropper::OnEnable() {
    _timer.Completed.Add(this, &BossTokensDropper::OnTimerCompleted);
}

void BossTokensDropper::OnDisable() {
    _timer.Completed.Remove(this, &BossTokensDropper::OnTimerCompleted);
}

void BossTokensDropper::OnUpdate() {
    _timer.Tick(engine::Time::DeltaTime());
}

void BossTokensDropper::Drop() {
    TokensObjectPool* pool = TokenPoolFor(*this, _tokenType);
    // Without a pool no token is thrown and the timer is not started, so the zone stays closed.
    if (!pool) return;
    const engine::Vector3 from = GetTransform().Position();
    for (const engine::Ref<engine::SceneObject>& point : _tokensPoints) {
        const engine::Vector3 landing = point->GetTransform().Position();
        _droppedTokens.emplace_back(&ThrowToken(*pool, _tokenType, from, _dropStartRotation, landing,
                                                _jumpSettings.Value(), _dropDuration, engine::Ease::Linear));
    }
    // The timer gets the same duration as the throws, which ties the zone's opening to the
    // landing.
    _timer.Start(_dropDuration);
}

void BossTokensDropper::OnTimerCompleted() {
    Zone().SetEnabled(true);
}

void BossTokensDropper::OnTriggerStay(engine::Collider& other) {
    // Stay reports repeat while the commander remains inside; the flag lets only the first one
    // start a collection.
    if (_isTokensCollected) return;
    ICommander* commander = other.GetSceneObject().GetComponent<ICommander>();
    if (!commander) return;
    _isTokensCollected = true;
    _collecting = StartRoutine(Collecting(commander));
}

engine::Routine BossTokensDropper::Collecting(engine::Ref<ICommander> commander) {
    for (size_t i = 0; i < _droppedTokens.size(); ++i) {
        // Started without being awaited, so the next token sets off after the delay even if this
        // one is still on its way.
        StartRoutine(Chasing(_droppedTokens[i], commander));
        co_await Yielder::WaitForSeconds(DelayBetweenChases);
    }
    co_await Yielder::WaitForSeconds(DelayAfterLastChase);
}

engine::Routine BossTokensDropper::Chasing(engine::Ref<Token> token, engine::Ref<ICommander> commander) {
    float speed = ChaseStartSpeed;
    for (;;) {
        Token* chased = token.Get();
        ICommander* target = commander.Get();
        // Both references are read again each frame, as either object may go between frames.
        // Reaching the commander does not end the chase: the token keeps following until it can no
        // longer be taken.
        if (!chased || !chased->CanTake() || !target) co_return;
        engine::Transform& t = chased->GetTransform();
        const engine::Vector3 offset = target->GetTransform().Position() - t.Position();
        const float distance = glm::length(offset);
        const float step = speed * engine::Time::DeltaTime();
        // A step that would overshoot lands exactly on the target: with 0.3 left, a step of 0.5
        // moves 0.3; with 2 left it moves a quarter of the offset. At distance 0 the first branch
        // is taken, which avoids dividing by zero.
        t.SetPosition(step >= distance ? t.Position() + offset : t.Position() + offset / distance * step);
        speed += ChaseSpeedGrowth;
        co_await engine::NextFrame();
    }
}

} // namespace game
