/*
 * Builds a column of pooled silver tokens and returns paid tokens to the pool, with or without a
 * flight first. The caller keeps the list CreateStack returns and takes from its end to unload
 * from the top.
 */
#include "game/economy/TokensStackHelper.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/economy/Token.h"
#include "game/economy/TokensObjectPool.h"

namespace game {

std::vector<Token*> TokensStackHelper::CreateStack(engine::Transform& container, int count) {
    std::vector<Token*> tokens;
    TokensObjectPool* pool = TokensObjectPool::Container();
    if (!pool)
        throw engine::InvalidOperationError("a token column for '" + container.GetSceneObject().Path() +
                                            "' needs a TokensObjectPool in the scene");
    float height = 0;
    for (int i = 0; i < count; ++i) {
        Token& token = pool->GetToken(TokenType::Silver);
        engine::Transform& t = token.GetTransform();
        t.SetParent(&container, true);
        t.SetLocalPosition({0, height, 0});
        // GetToken returns tokens takeable, so each is taken here to keep touch from pulling it
        // out of the column.
        token.Take();
        // Raised after placing: with heights of 0.1, the tokens stand at 0, 0.1 and 0.2.
        height += token.Height();
        tokens.push_back(&token);
    }
    return tokens;
}

void TokensStackHelper::PayAway(const std::vector<Token*>& tokens, const engine::SceneObject* movePoint) {
    for (Token* token : tokens) {
        if (!movePoint) {
            token->BackToPool();
            continue;
        }
        // The callback runs after this call has returned, so it holds a reference it can test, in
        // case the token is destroyed in flight.
        engine::Ref<Token> flying = token;
        engine::tween::Move(token->GetTransform(), movePoint->GetTransform().Position(), PaidTokenFlight)
            .OnComplete([flying] {
                if (Token* arrived = flying.Get()) arrived->BackToPool();
            });
    }
}

} // namespace game
