/*
 * Dresses a skin card from its content and passes the shake on to its Shaker. Init writes sprite
 * names into the two images, choosing the background by rarity, while the load check tests the
 * parts and all three background names beforehand.
 */
#include "game/economy/SkinCardView.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/economy/SkinCardContent.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"
#include "game/world/Shaker.h"

namespace game {

// The quoted names are the ones content uses, so "_commonBackgroun" has to keep its spelling here
// and there alike.
void SkinCardView::Reflect(engine::TypeBuilder<SkinCardView>& t) {
    t.Field("_shaker", &SkinCardView::_shaker)
        .Field("_icon", &SkinCardView::_icon)
        .Field("_background", &SkinCardView::_background)
        .Field("_commonBackgroun", &SkinCardView::_commonBackgroun)
        .Field("_rareBackground", &SkinCardView::_rareBackground)
        .Field("_epicBackground", &SkinCardView::_epicBackground)
        .OnLoaded(&SkinCardView::CheckLoaded);
}

void SkinCardView::CheckLoaded() {
    RequireSet(*this, bool(_shaker), "_shaker");
    RequireSet(*this, bool(_icon), "_icon");
    RequireSet(*this, bool(_background), "_background");
    engine::SpriteLibrary::CheckLoaded(_commonBackgroun, "_commonBackgroun");
    engine::SpriteLibrary::CheckLoaded(_rareBackground, "_rareBackground");
    engine::SpriteLibrary::CheckLoaded(_epicBackground, "_epicBackground");
}

const engine::Image& SkinCardView::Icon() const {
    return RequiredPart(_icon, *this, "SkinCardView", "_icon");
}

const engine::Image& SkinCardView::Background() const {
    return RequiredPart(_background, *this, "SkinCardView", "_background");
}

// Goes to the images directly because Icon() and Background() return them const.
void SkinCardView::Init(const SkinCardContent& item) {
    RequiredPart(_icon, *this, "SkinCardView", "_icon").Sprite = item.Sprite();
    // Common is the fallback: a rarity that is neither rare nor legendary keeps it, and legendary
    // takes the sprite named _epicBackground.
    const std::string* background = &_commonBackgroun;
    if (item.RareType() == SkinRarity::rare) background = &_rareBackground;
    if (item.RareType() == SkinRarity::legendary) background = &_epicBackground;
    RequiredPart(_background, *this, "SkinCardView", "_background").Sprite = *background;
}

void SkinCardView::StartShake() {
    RequiredPart(_shaker, *this, "SkinCardView", "_shaker").StartShake();
}

void SkinCardView::StopShake() {
    RequiredPart(_shaker, *this, "SkinCardView", "_shaker").StopShake();
}

} // namespace game
