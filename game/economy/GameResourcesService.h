#pragma once
// GameResourcesService: bound by the services installer; it holds no model (nothing assigns
// TokensResource, so it reads none) and nothing reads it: the carried tokens live on the
// commander's stack.
#include "engine/di/Contracts.h"
#include "game/economy/IGameResourcesService.h"

namespace game {

class GameResourcesService : public IGameResourcesService {
public:
    using Contracts = engine::di::Contracts<IGameResourcesService>;
    ITokensResourcesModel* TokensResource() const override { return _tokensResource; }

private:
    ITokensResourcesModel* _tokensResource = nullptr;
};

} // namespace game
