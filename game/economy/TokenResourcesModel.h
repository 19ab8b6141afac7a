/*
 * Joins the generic resources model, keyed by TokenType, to the ITokensResourcesModel interface.
 */
#pragma once
#include "game/economy/ITokensResourcesModel.h"
#include "game/economy/ResourcesModel.h"

namespace game {

class TokenResourcesModel : public ResourcesModel<TokenType>, public ITokensResourcesModel {};

} // namespace game
