#pragma once

namespace game {

// A commander skin's rarity, the first half of its identity (SkinKeys): common skins are sold for
// the fewest tokens, legendary ones never sold. Content names them "common", "rare", "legendary".
enum class SkinRarity { common = 0, rare = 1, legendary = 2 };

} // namespace game
