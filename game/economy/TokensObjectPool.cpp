/*
 * Lends tokens from the front of a per-kind idle list and takes them back at its end, copying the
 * template when the list runs out.
 */
#include "game/economy/TokensObjectPool.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

Token& TokensObjectPool::GetToken(TokenType type) {
    TokenPool& record = RecordFor(type);
    std::vector<engine::Ref<Token>>& idle = record.Tokens;
    Token* token = nullptr;
    // A listed token someone destroyed is dropped from the list on the way.
    while (!token && !idle.empty()) {
        token = idle.front().Get();
        idle.erase(idle.begin());
    }
    if (!token) token = &MakeCopy(type, record.Container());
    token->Drop();
    token->GetSceneObject().SetActive(true);
    return *token;
}

void TokensObjectPool::BackPool(Token& token) {
    std::vector<engine::Ref<Token>>& idle = RecordFor(token.Type()).Tokens;
    // A token listed twice would be lent to two takers at once.
    if (std::find(idle.begin(), idle.end(), &token) != idle.end()) return;
    token.GetSceneObject().SetActive(false);
    // Old tweens end before the token is listed, so none moves it for its next user. The scale is
    // reset after re-parenting, which may have altered it to keep the world placement.
    engine::tween::CompleteAll(token.GetTransform());
    token.GetTransform().SetParent(&GetTransform(), true);
    token.GetTransform().SetLocalScale({1, 1, 1});
    idle.emplace_back(&token);
}

} // namespace game
