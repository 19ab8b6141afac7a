#pragma once
#include "game/economy/IResourcesModel.h"
#include "game/economy/TokenType.h"

namespace game {

// The token amounts by kind.
class ITokensResourcesModel : public virtual IResourcesModel<TokenType> {};

} // namespace game
