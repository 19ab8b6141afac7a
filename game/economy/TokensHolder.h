#pragma once
// TokensHolder: the tokens a unit throws out when it is destroyed (red soldiers, transports,
// towers, defused mines, the player's tank). Drop takes them from the token pool at the holder's
// position, upside down, and lets each spin upright and jump onto its landing point over the
// animation duration: one on the spot for a count below 2, else each within ±5 on x and z at the
// holder's height. A token can be picked up from its first frame. A kind the pool has no entry
// for is logged as an error naming the holder and the kind, and nothing is dropped: the unit's
// death goes on. The tokens belong to the pool.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/core/Setting.h"
#include "game/economy/TokenType.h"

namespace game {

class TokensObjectPool;

class TokensHolder : public engine::Component {
public:
    // Content fields: "_jumpSettings" (its value is the jump power; its switch is not read),
    // "_animationDuration", "_tokenType", "_tokensDropCount", "_dropStartRotation".
    static void Reflect(engine::TypeBuilder<TokensHolder>& t);

    // The configured count; the squads sum what a drop really throws out (DroppedTokens).
    int Tokens() const { return _tokensDropCount; }
    // What a drop really throws out: at least one token, whatever the configured count.
    int DroppedTokens() const;

    // Throws the tokens out. Called once by the owner when it is destroyed.
    void Drop();

private:
    void DropOne(TokensObjectPool& pool, engine::Vector3 landing);

    FloatSetting _jumpSettings{true, 8};
    float _animationDuration = 3;
    TokenType _tokenType = TokenType::Silver;
    int _tokensDropCount = 1;
    engine::Vector3 _dropStartRotation{180, 0, 0};
    engine::Vector3 _dropPosition{0, 0, 0};
};

} // namespace game
