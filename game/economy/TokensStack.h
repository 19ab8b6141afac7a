#pragma once
// TokensStack: the commander's token stack, the ITokensStack of the whole game. Each token lands
// straight above the container's origin at the summed height of the tokens below it; a spend
// plays its burst at the top of what is left. The column's tokens come from and go back to the
// scene's TokensObjectPool.
#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/fx/ParticleSystem.h"
#include "game/economy/ITokensStack.h"
#include "game/economy/ResourcesStack.h"

namespace game {

class TokensStack : public ResourcesStack, public ITokensStack {
public:
    using Contracts = engine::di::Contracts<ITokensStack>;
    // Content fields: the resource stack's, then "_spendVFX" (required), "_lastTopPosition",
    // "_firstTokenHeight".
    static void Reflect(engine::TypeBuilder<TokensStack>& t);

    int Count() const override { return ResourcesStack::Count(); }
    engine::Event<IResource*>& Added() override { return ResourcesStack::Added(); }
    engine::Event<>& Spended() override { return _spended; }
    std::vector<Token*> Spend(int count) override;

    // The summed height of the tokens standing in the column.
    float GetTopHeight() const;

protected:
    engine::Vector3 CalculateEndRotation(engine::Transform& container, IResource& resource) override;
    engine::Vector3 CalculateAddEndPosition(engine::Transform& container, IResource& resource) override;
    void OnRemove(IResource& resource) override;
    void OnJump(IResource&) override {}
    IResource& GetFromPool() override;

private:
    void CheckLoaded();

    engine::Ref<engine::ParticleSystem> _spendVFX;
    engine::Vector3 _lastTopPosition{0, 0, 0};
    engine::Vector3 _firstTokenHeight{0, 0.6250002f, 0};
    engine::Event<> _spended;
};

} // namespace game
