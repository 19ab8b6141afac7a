#pragma once
// TokenThrow: how a token is thrown out onto the ground, for every dropper of tokens (a unit's
// TokensHolder, a boss's BossTokensDropper): taken from the scene's token pool at `from`, turned
// to `startEuler`, then spun upright and jumped once onto `landing` over `seconds`.
//
// TokenPoolFor is the check every dropper makes first: the scene's pool when it has an entry for
// `type`; otherwise one error naming the dropper (its type and object) and the kind, and null, so
// the dropper drops nothing and its unit's death goes on.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "game/economy/TokenType.h"

namespace game {

class Token;
class TokensObjectPool;

TokensObjectPool* TokenPoolFor(const engine::Component& dropper, TokenType type);

Token& ThrowToken(TokensObjectPool& pool, TokenType type, const engine::Vector3& from,
                  const engine::Vector3& startEuler, const engine::Vector3& landing, float jumpPower,
                  float seconds, engine::Ease ease);

} // namespace game
