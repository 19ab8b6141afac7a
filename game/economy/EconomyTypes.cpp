/*
 * Makes the economy's enums, assets and components known to the engine's type registry, so that
 * content can refer to them. An enum is registered as pairs of text and value; a class is passed
 * as a template argument and describes its own fields in its Reflect. Shared bases such as
 * Upgrader, UpgradeStation and PowerUp have no entry here: the concrete classes bring in the
 * base's fields through Base in their Reflect.
 */
#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/economy/AssetPool.h"
#include "game/economy/BossDeadEffect.h"
#include "game/economy/BossSkinDropper.h"
#include "game/economy/BossTokensDropper.h"
#include "game/economy/CommanderAttackUpgrader.h"
#include "game/economy/CommanderSkin.h"
#include "game/economy/CommanderUpgrader.h"
#include "game/economy/CommanderUpgraderPanel.h"
#include "game/economy/DamagePowerUp.h"
#include "game/economy/GoldenTankConfig.h"
#include "game/economy/HealPowerUp.h"
#include "game/economy/MilitaryBase.h"
#include "game/economy/OpenSkinEffect.h"
#include "game/economy/SkinCard.h"
#include "game/economy/SkinCardContent.h"
#include "game/economy/SkinCardView.h"
#include "game/economy/SkinManager.h"
#include "game/economy/SkinProduct.h"
#include "game/economy/SkinShop.h"
#include "game/economy/SkinsShppTrigger.h"
#include "game/economy/StackAudio.h"
#include "game/economy/StackHaptics.h"
#include "game/economy/TankArmorSkin.h"
#include "game/economy/TankArmorUpgrader.h"
#include "game/economy/TankAttackUpgrader.h"
#include "game/economy/TankSkin.h"
#include "game/economy/TankSpeedSkin.h"
#include "game/economy/TankSpeedUpgrader.h"
#include "game/economy/TankUpgrader.h"
#include "game/economy/TankUpgraderPanel.h"
#include "game/economy/Token.h"
#include "game/economy/TokensDispencer.h"
#include "game/economy/TokensHolder.h"
#include "game/economy/TokensObjectInPool.h"
#include "game/economy/TokensObjectPool.h"
#include "game/economy/TokensStack.h"
#include "game/economy/TokensStackView.h"
#include "game/economy/UnlockSkinEffect.h"
#include "game/economy/UpgradeCommanderTrigger.h"
#include "game/economy/UpgradeEffect.h"
#include "game/economy/UpgraderProgressBar.h"
#include "game/economy/UpgraderView.h"
#include "game/economy/WeaponSkin.h"
#include "game/economy/WearponSkinDopelganger.h"

namespace game {

// A new economy component needs a line here and its header included above, because a forward
// declaration is not enough for the registry to reach its Reflect.
void RegisterEconomyTypes(engine::TypeRegistry& r) {
    // The texts match those ToString returns for the same values, so a token type reads alike in
    // content and in printed text; a rename has to be made in both places. BossTokensDropper's
    // "_tokenType" is a field of this type, with Silver as its default.
    r.RegisterEnum<TokenType>({{"Silver", TokenType::Silver}, {"Gold", TokenType::Gold}});
    r.RegisterEnum<ResourceType>({{"Token", ResourceType::Token}});
    r.RegisterComponent<Token>();
    // An asset and not a component, like GoldenTankConfig and SkinCardContent below; the call must
    // suit the kind of class.
    r.RegisterAsset<TokensObjectInPool>();
    r.RegisterComponent<TokensObjectPool>();
    r.RegisterComponent<TokensStack>();
    r.RegisterComponent<TokensStackView>();
    r.RegisterComponent<TokensHolder>();
    r.RegisterComponent<TokensDispencer>();
    r.RegisterComponent<UpgradeEffect>();
    r.RegisterComponent<StackAudio>();
    r.RegisterComponent<StackHaptics>();
    // Upgrade lines, their views and the two stations.
    r.RegisterComponent<TankArmorUpgrader>();
    r.RegisterComponent<TankAttackUpgrader>();
    r.RegisterComponent<TankSpeedUpgrader>();
    // Its three tables hold one entry per level, so the balance of the commander's attack is set
    // in content and not in code.
    r.RegisterComponent<CommanderAttackUpgrader>();
    r.RegisterComponent<UpgraderView>();
    r.RegisterComponent<UpgraderProgressBar>();
    r.RegisterComponent<TankUpgrader>();
    r.RegisterComponent<TankUpgraderPanel>();
    // The station's fields refer to a CommanderAttackUpgrader and a CommanderUpgraderPanel and
    // both are required at load, so it depends on their two entries as well as its own.
    r.RegisterComponent<CommanderUpgrader>();
    r.RegisterComponent<CommanderUpgraderPanel>();
    // The tank's visual model and the parts it mounts.
    r.RegisterEnum<TankContainerType>(
        {{"Base", TankContainerType::Base}, {"Tower", TankContainerType::Tower}});
    r.RegisterComponent<TankSkin>();
    r.RegisterComponent<TankArmorSkin>();
    r.RegisterComponent<TankSpeedSkin>();
    r.RegisterComponent<WeaponSkin>();
    r.RegisterComponent<WearponSkinDopelganger>();
    // The military base and its buildings.
    r.RegisterComponent<MilitaryBase>();
    r.RegisterComponent<UpgradeCommanderTrigger>();
    r.RegisterComponent<SkinShop>();
    // Power-ups.
    r.RegisterComponent<DamagePowerUp>();
    // DamagePowerUp, just above, adds no fields to PowerUp's: its factor of 2 and its 50 seconds
    // are constants in the class, so content cannot change them.
    r.RegisterComponent<HealPowerUp>();
    // The golden outfit.
    r.RegisterAsset<GoldenTankConfig>();
    // Boss loot and skin cards.
    r.RegisterEnum<SkinRarity>(
        {{"common", SkinRarity::common}, {"rare", SkinRarity::rare}, {"legendary", SkinRarity::legendary}});
    // The rarity texts above are lower case, as the enumerators are, and CommanderSkin's
    // "skinRarityDebug" is a field of that type.
    r.RegisterAsset<SkinCardContent>();
    r.RegisterComponent<SkinCardView>();
    r.RegisterComponent<SkinCard>();
    // Has fields for the reward content and multiplier, but AssetPool can replace both through
    // SetReward.
    r.RegisterComponent<BossTokensDropper>();
    r.RegisterComponent<BossSkinDropper>();
    r.RegisterComponent<BossDeadEffect>();
    r.RegisterComponent<AssetPool>();
    // Commander skins and the skin shop.
    r.RegisterComponent<CommanderSkin>();
    // The entries in CommanderSkin's three lists are CommanderSkinMesh structs. They have a
    // Reflect but no line here, as they are held by value inside the component and are not
    // components themselves.
    r.RegisterComponent<SkinManager>();
    r.RegisterComponent<SkinProduct>();
    r.RegisterComponent<UnlockSkinEffect>();
    r.RegisterComponent<OpenSkinEffect>();
    r.RegisterComponent<SkinsShppTrigger>();
}

} // namespace game
