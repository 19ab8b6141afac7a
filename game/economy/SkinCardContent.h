#pragma once
// SkinCardContent: the skin a boss's card gives, as a configuration asset: the skin's picture
// (a sprite of the UI kit), its rarity and its index within that rarity. Its name is for whoever
// edits the content; the game reads it nowhere.
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "game/economy/SkinRarity.h"

namespace game {

class SkinCardContent : public engine::Asset {
public:
    // Content fields: "_name", "_sprite" (must name a loaded sprite), "_rareType", "_index" (0 or more).
    static void Reflect(engine::TypeBuilder<SkinCardContent>& t);

    const std::string& Name() const { return _name; }
    const std::string& Sprite() const { return _sprite; }
    SkinRarity RareType() const { return _rareType; }
    int index() const { return _index; }

private:
    void ValidateLoaded();

    std::string _name;
    std::string _sprite;
    SkinRarity _rareType = SkinRarity::common;
    int _index = 0;
};

} // namespace game
