#pragma once
// One entry of the token pool: the kind, the token template copied for it and how many idle
// copies are made when the pool wakes. Checked when content loads: the template, with its
// pick-up collider, is required and the start count is not negative.
#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "game/economy/TokenType.h"

namespace game {

class Token;

class TokensObjectInPool : public engine::Asset {
public:
    static void Reflect(engine::TypeBuilder<TokensObjectInPool>& t);

    TokenType Type() const { return _type; }
    Token* Template() const { return _template.Get(); }
    int StartCount() const { return _startCount; }

private:
    void ValidateLoaded();

    TokenType _type = TokenType::Silver;
    engine::Ref<Token> _template;
    int _startCount = 0;
};

} // namespace game
