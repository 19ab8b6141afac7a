/*
 * Creates tokens, takes them back and stacks them. One pool at a time is registered in
 * g_tokensPool, and a token finds it through Container when it goes back. The stack keeps tokens
 * as objects up to its capacity and beyond that only as a number.
 */
#include "game/shells/CommanderShells.h"

#include "engine/scene/Scene.h"
#include "game/shells/ServiceShells.h"

namespace game {

namespace {
engine::Ref<TokensObjectPool> g_tokensPool;
} // namespace

void Token::Reflect(engine::TypeBuilder<Token>& t) {
    t.Field("_height", &Token::_height, engine::AtLeast(0))
        .Field("_collider", &Token::_collider)
        .Field("_tokenType", &Token::_tokenType)
        .Field("_canTake", &Token::_canTake);
}

void Token::SetColliderEnabled(bool enabled) {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(enabled);
}

void Token::Take() {
    _canTake = false;
    SetColliderEnabled(false);
}

void Token::Drop() {
    _canTake = true;
    SetColliderEnabled(true);
}

void Token::BackToPool() {
    if (TokensObjectPool* pool = TokensObjectPool::Container()) pool->BackPool(*this);
    _canTake = true;
    SetColliderEnabled(true);
}

TokensObjectPool* TokensObjectPool::Container() { return g_tokensPool.Get(); }

void TokensObjectPool::OnWake() {
    // The first pool to wake stays registered; a later one does not replace it while it lives.
    if (!g_tokensPool) g_tokensPool = this;
}

void TokensObjectPool::OnDestroy() {
    // Destroying an unregistered pool must leave the registered one in place.
    if (g_tokensPool.Get() == this) g_tokensPool.Reset();
}

Token& TokensObjectPool::GetToken(TokenType type) {
    engine::SceneObject& object = GetScene().CreateObject("Token", &GetSceneObject());
    Token& token = object.AddComponent<Token>();
    (void)type;
    ++MadeCount;
    token.Drop();
    return token;
}

void TokensStack::Add(Token* resource, bool) {
    if (!resource) return;
    if (Count() < MaxCapacity) {
        resource->Hide();
        _held.emplace_back(resource);
    } else {
        // At capacity only the number grows, and the token object is free to go back to the pool.
        ++_count;
        resource->BackToPool();
    }
    _added.Raise();
}

void TokensStack::AddCounted(int count) {
    // Zero and negative counts are ignored, and unlike Add this raises no event.
    if (count > 0) _count += count;
}

} // namespace game
