#pragma once
// TokensObjectPool: the scene's pool of tokens keyed by TokenType, built like the projectile and
// effect pools (see TypedObjectPool: the first pool to wake is published as Container, a child
// named after each kind, "Silver", holds its StartCount idle copies). Unlike those pools a token is
// handed back explicitly (Token::BackToPool), and a token is free only while it is listed idle:
// its active flag never makes it free, so a hidden token on a column is never handed out.
// GetToken takes the first idle token off the list; a copy made when the list is empty is listed
// only once it is handed back; handing back a token already listed does nothing.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "game/economy/Token.h"
#include "game/economy/TokenPool.h"
#include "game/economy/TokensObjectInPool.h"
#include "game/units/TypedObjectPool.h"

namespace game {

class TokensObjectPool
    : public TypedObjectPool<TokensObjectPool, TokensObjectInPool, Token, TokenPool, TokenType> {
public:
    static void Reflect(engine::TypeBuilder<TokensObjectPool>& t) {
        t.Field("_objects", &TokensObjectPool::_objects);
    }

    // An active, takeable token of the kind, wherever it was handed back (the caller places it).
    // Throws std::out_of_range naming the kind when no entry configures it.
    Token& GetToken(TokenType type);
    // Takes a token back: inactive, its tweens completed, under the pool's own object (its world
    // placement kept), at scale 1, listed idle once. Callers use Token::BackToPool.
    void BackPool(Token& token);

    // The configured entries, in order.
    const std::vector<engine::Ref<TokensObjectInPool>>& Entries() const { return _objects; }
    static std::vector<engine::Ref<Token>>& CopiesOf(TokenPool& record) { return record.Tokens; }

private:
    std::vector<engine::Ref<TokensObjectInPool>> _objects;
};

} // namespace game
