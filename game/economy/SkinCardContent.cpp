/*
 * Binds the skin asset's content fields and checks its sprite name as soon as they are loaded, so
 * a bad name shows at load, not on a card.
 */
#include "game/economy/SkinCardContent.h"

#include "engine/ui/SpriteLibrary.h"

namespace game {

void SkinCardContent::Reflect(engine::TypeBuilder<SkinCardContent>& t) {
    t.Field("_name", &SkinCardContent::_name)
        .Field("_sprite", &SkinCardContent::_sprite)
        .Field("_rareType", &SkinCardContent::_rareType)
        .Field("_index", &SkinCardContent::_index, engine::AtLeast(0))
        .OnLoaded(&SkinCardContent::ValidateLoaded);
}

void SkinCardContent::ValidateLoaded() {
    engine::SpriteLibrary::CheckLoaded(_sprite, "_sprite");
}

} // namespace game
