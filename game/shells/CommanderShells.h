#pragma once
// Stand-ins for what the commander carries and touches until those are built: his skin, the
// tokens, their pool and the stack on his back.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/di/Contracts.h"
#include "game/economy/ITokensStack.h"
#include "game/economy/TokenType.h"

namespace game {

// The commander's skin meshes.
class CommanderSkin : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CommanderSkin>&) {}
};

// A pooled token: takeable while it lies free, untakeable once it belongs to a column.
class Token : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Token>& t);
    bool CanTake() const { return _canTake; }
    TokenType Type() const { return _tokenType; }
    void Take();
    void Drop();
    void BackToPool();
    void Show() { GetSceneObject().SetActive(true); }
    void Hide() { GetSceneObject().SetActive(false); }

private:
    void SetColliderEnabled(bool enabled);

    float _height = 0.1f;
    engine::Ref<engine::Collider> _collider;
    TokenType _tokenType = TokenType::Silver;
    bool _canTake = true;
};

// The scene's token pool: here it makes a bare token object for every request.
class TokensObjectPool : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TokensObjectPool>&) {}
    static TokensObjectPool* Container();
    // An active, takeable token of the kind.
    Token& GetToken(TokenType type);
    void BackPool(Token& token) { token.GetSceneObject().SetActive(false); }
    int MadeCount = 0;

protected:
    void OnWake() override;
    void OnDestroy() override;
};

// The commander's token stack: counts what he carries and keeps up to MaxCapacity token objects
// (hidden: the column on his back comes with the stack itself); tokens beyond it go back to the
// pool and are only counted.
class TokensStack : public engine::Component, public ITokensStack {
public:
    using Contracts = engine::di::Contracts<ITokensStack>;
    static constexpr int MaxCapacity = 99;
    static void Reflect(engine::TypeBuilder<TokensStack>&) {}
    int Count() const override { return static_cast<int>(_held.size()) + _count; }
    bool IsFull() const { return Count() >= MaxCapacity; }
    void Add(Token* resource, bool animate);
    // Counts tokens that have no object (a restore beyond what the column can show).
    void AddCounted(int count);
    void Spend(int) override {}
    engine::Event<>& Added() override { return _added; }
    engine::Event<>& Spended() override { return _spended; }
    int HeldObjects() const { return static_cast<int>(_held.size()); }

private:
    std::vector<engine::Ref<Token>> _held;
    int _count = 0;
    engine::Event<> _added, _spended;
};

} // namespace game
