#include "game/economy/TokensStackHelper.h"

#include "engine/core/Errors.h"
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
        token.Take();
        height += token.Height();
        tokens.push_back(&token);
    }
    return tokens;
}

} // namespace game
