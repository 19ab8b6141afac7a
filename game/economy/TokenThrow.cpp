/*
 * Checks that the scene can supply a kind of token, and launches one from the pool. A dropper
 * calls TokenPoolFor first, stops on null, and otherwise passes the pool to ThrowToken once per
 * token. ThrowToken returns without waiting for the flight.
 */
#include "game/economy/TokenThrow.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/economy/TokensObjectPool.h"

namespace game {

TokensObjectPool* TokenPoolFor(const engine::Component& dropper, TokenType type) {
    TokensObjectPool* pool = TokensObjectPool::Container();
    if (pool && pool->HasEntryFor(type)) return pool;
    engine::Log::Error("{0} on '{1}': {2} for {3} tokens; nothing is dropped", dropper.TypeName(),
                       dropper.GetSceneObject().Path(),
                       pool ? "the token pool has no entry" : "the scene has no token pool", ToString(type));
    return nullptr;
}

Token& ThrowToken(TokensObjectPool& pool, TokenType type, const engine::Vector3& from,
                  const engine::Vector3& startEuler, const engine::Vector3& landing, float jumpPower,
                  float seconds, engine::Ease ease) {
    namespace tween = engine::tween;
    Token& token = pool.GetToken(type);
    engine::Transform& t = token.GetTransform();
    // GetToken leaves the placement to its caller, so the start point and angles are set before
    // the two tweens take over. Both share one duration and ease, so the token is upright as it
    // lands.
    t.SetPosition(from);
    t.SetEulerAngles(startEuler);
    tween::Rotate(t, engine::Vector3(0, 0, 0), seconds, tween::RotateMode::Fast).SetEase(ease);
    tween::Jump(t, landing, jumpPower, 1, seconds).SetEase(ease);
    return token;
}

} // namespace game
