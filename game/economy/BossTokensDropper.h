#pragma once
// BossTokensDropper: the shower of tokens a boss leaves. Drop throws one token from the scene's
// pool onto each of its points, in order: from the dropper's position, upside down, spinning
// upright and jumping once (linear) onto the point over the drop duration; then the pick-up zone,
// off since the dropper woke, switches on when that duration has run out on its timer.
//
// The first physics step at which the commander stands in the zone starts the collection, once
// for the boss's whole life: each dropped token in turn, 0.1 s of game time apart, starts to chase
// him, flying straight at his current position each frame at a speed of 20 units a second that
// grows by 20 after every frame, never past him; a chase ends when the token can no longer be
// taken (his own pick-up took it). The collection routine ends 0.2 s after the last chase began.
// The tokens belong to the pool; the chases end with the dropper's object.
//
// The reward content and multiplier are set by the boss's AssetPool and read by nothing here.
// The zone's collider sits on the dropper's own object (checked when content loads).
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Setting.h"
#include "game/core/Timer.h"
#include "game/economy/BossItemsDropper.h"
#include "game/economy/Token.h"
#include "game/economy/TokenType.h"

namespace engine {
class Collider;
}

namespace game {

class ICommander;
class RewardPopUpContent;

class BossTokensDropper : public BossItemsDropper {
public:
    // Content fields: "_tokensPoints", "_collider", "_jumpSettings" (its value is the jump height;
    // its switch is not read), "_tokenType", "_dropDuration", "_tokensMultiplier", "_rewardContent".
    static void Reflect(engine::TypeBuilder<BossTokensDropper>& t);
    static constexpr float DelayBetweenChases = 0.1f, DelayAfterLastChase = 0.2f;
    static constexpr float ChaseStartSpeed = 20, ChaseSpeedGrowth = 20;

    void Drop() override;

    void SetReward(RewardPopUpContent* content, float multiplier);
    RewardPopUpContent* RewardContent() const { return _rewardContent.Get(); }
    float TokensMultiplier() const { return _tokensMultiplier; }
    // The tokens dropped, in drop order.
    const std::vector<engine::Ref<Token>>& DroppedTokens() const { return _droppedTokens; }
    bool IsTokensCollected() const { return _isTokensCollected; }
    // The collection routine is running (from the commander's first step in the zone until 0.2 s
    // after the last chase began).
    bool IsCollecting() const { return IsRoutineRunning(_collecting); }

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void CheckLoaded();
    void OnTimerCompleted();
    engine::Collider& Zone() const;
    engine::Routine Collecting(engine::Ref<ICommander> commander);
    engine::Routine Chasing(engine::Ref<Token> token, engine::Ref<ICommander> commander);

    std::vector<engine::Ref<engine::SceneObject>> _tokensPoints;
    engine::Ref<engine::Collider> _collider;
    FloatSetting _jumpSettings{true, 30};
    TokenType _tokenType = TokenType::Silver;
    float _dropDuration = 4;
    engine::Vector3 _dropStartRotation{180, 0, 0}; // fixed, not content
    float _tokensMultiplier = 2;
    engine::Ref<RewardPopUpContent> _rewardContent;

    std::vector<engine::Ref<Token>> _droppedTokens;
    Timer _timer;
    bool _isTokensCollected = false;
    engine::RoutineHandle _collecting;
};

} // namespace game
