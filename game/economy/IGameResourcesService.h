#pragma once

namespace game {

class ITokensResourcesModel;

// The resource models of the game.
class IGameResourcesService {
public:
    virtual ~IGameResourcesService() = default;
    virtual ITokensResourcesModel* TokensResource() const = 0;
};

} // namespace game
