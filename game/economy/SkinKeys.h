#pragma once
// The saved keys of the commander's skins. The skin shop, the skin cards bosses drop and the
// developer cheat all read and write skins through these, so a key is spelt in one place.
#include <string>

namespace game::SkinKeys {

// The equipped skin: its rarity (0 common, 1 rare, 2 legendary) and its index in that rarity.
inline constexpr const char* EquippedRarity = "SkinRarity";
inline constexpr const char* EquippedIndex = "SkinIndex";

// 1 when the player owns the skin.
inline std::string Owned(int rarity, int index) {
    return "Item_" + std::to_string(rarity) + "_" + std::to_string(index);
}

// Set once the shop has shown the skin's unlock; the index comes first.
inline std::string ShopFirstShown(int index, int rarity) {
    return "ShopSkinFirst" + std::to_string(index) + "category" + std::to_string(rarity);
}

} // namespace game::SkinKeys
