#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/economy/StackAudio.h"
#include "game/economy/StackHaptics.h"
#include "game/economy/Token.h"
#include "game/economy/TokensDispencer.h"
#include "game/economy/TokensHolder.h"
#include "game/economy/TokensObjectInPool.h"
#include "game/economy/TokensObjectPool.h"
#include "game/economy/TokensStack.h"
#include "game/economy/TokensStackView.h"
#include "game/economy/UpgradeEffect.h"

namespace game {

void RegisterEconomyTypes(engine::TypeRegistry& r) {
    r.RegisterEnum<TokenType>({{"Silver", TokenType::Silver}, {"Gold", TokenType::Gold}});
    r.RegisterEnum<ResourceType>({{"Token", ResourceType::Token}});
    r.RegisterComponent<Token>();
    r.RegisterAsset<TokensObjectInPool>();
    r.RegisterComponent<TokensObjectPool>();
    r.RegisterComponent<TokensStack>();
    r.RegisterComponent<TokensStackView>();
    r.RegisterComponent<TokensHolder>();
    r.RegisterComponent<TokensDispencer>();
    r.RegisterComponent<UpgradeEffect>();
    r.RegisterComponent<StackAudio>();
    r.RegisterComponent<StackHaptics>();
}

} // namespace game
