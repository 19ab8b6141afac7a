#pragma once
// Token: the pooled silver (or gold) token, a small scene object with a pick-up trigger. It is in
// one of five places at any time: idle in its pool (inactive, listed there), lying free
// (takeable, collider on), flying to a stack, standing in a column, or flying away to whoever
// spent it; only lying free is it takeable. The pool owns it for the life of the scene.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/economy/IResource.h"
#include "game/economy/TokenType.h"

namespace engine {
class Collider;
}

namespace game {

class Token : public engine::Component, public IResource {
public:
    // Content fields: "_height", "_collider", "_tokenType", "_resourceType", "_canTake". The
    // pick-up collider is required (checked when content loads).
    static void Reflect(engine::TypeBuilder<Token>& t);

    float Height() const override { return _height; }
    bool CanTake() const override { return _canTake; }
    game::ResourceType ResourceType() const override { return _resourceType; }
    engine::Transform& GetTransform() const override { return Component::GetTransform(); }
    // Its pool key.
    TokenType Type() const { return _tokenType; }

    void Take() override;
    // Takeable, its collider on: the token lies free.
    void Drop();
    // Hands it to the published pool (TokensObjectPool::BackPool), then makes it takeable with
    // its collider on, while it is idle there. Throws InvalidOperationError when the scene has
    // no token pool.
    void BackToPool() override;
    void Show() override;
    void Hide() override;

private:
    void ValidateLoaded();
    void SetColliderEnabled(bool enabled);

    float _height = 0.1f;
    engine::Ref<engine::Collider> _collider;
    TokenType _tokenType = TokenType::Silver;
    game::ResourceType _resourceType = game::ResourceType::Token;
    bool _canTake = true;
};

} // namespace game
