#pragma once
// The saved keys of the commander's skins. The skin shop, the skin cards bosses drop and the
// developer cheat all read and write skins through these, so a key is spelt in one place.
//
// A skin is the pair (rarity, index): rarity 0 common, 1 rare, 2 legendary, index counting from
// 0 within the rarity. Ownership is the key Owned equal to 1, and nothing ever deletes one. The
// equipped pair is only ever read through ReadEquipped, which checks it against what the
// commander can wear, so no bad stored value reaches a mesh list, a tab or a card.
#include <functional>
#include <string>

namespace game {

struct SkinId {
    int Rarity = 0;
    int Index = 0;
    friend bool operator==(const SkinId&, const SkinId&) = default;
};

} // namespace game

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

// Whether Owned(rarity, index) holds exactly 1.
bool IsOwned(int rarity, int index);
// Writes Owned(rarity, index) as 1.
void SetOwned(int rarity, int index);

// The stored equipped pair. Neither key stored: common 0, nothing written. Both stored as
// integers naming a skin `canWear` accepts: that pair. Anything else (one key without the other,
// a key stored as a string, a rarity outside 0-2, an index past its rarity, an empty entry) is a
// broken record: each stored key is kept aside with its type (the store's chain under
// "<key>.corrupt"), one error names the keys and their values, both keys are written as 0 and
// common 0 is returned.
SkinId ReadEquipped(const std::function<bool(SkinId)>& canWear);

} // namespace game::SkinKeys
