/*
 * Makes one skin card at the drop point when Drop is called and dropping is allowed. The
 * permission and the content are plain stored state that may be replaced until then; Drop reads
 * whatever they hold at that moment.
 */
#include "game/economy/BossSkinDropper.h"

#include "engine/scene/Instantiate.h"
#include "game/economy/SkinCard.h"
#include "game/economy/SkinCardContent.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void BossSkinDropper::Reflect(engine::TypeBuilder<BossSkinDropper>& t) {
    t.Field("_skinsCardTemplate", &BossSkinDropper::_skinsCardTemplate)
        .Field("_dropPoint", &BossSkinDropper::_dropPoint)
        .Field("_cardContent", &BossSkinDropper::_cardContent)
        .Field("_canDrop", &BossSkinDropper::_canDrop)
        .OnLoaded(&BossSkinDropper::CheckLoaded);
}

void BossSkinDropper::CheckLoaded() {
    RequireSet(*this, bool(_skinsCardTemplate), "_skinsCardTemplate");
    RequireSet(*this, bool(_dropPoint), "_dropPoint");
    RequireSet(*this, bool(_cardContent), "_cardContent");
}

engine::SceneObject& BossSkinDropper::DropPoint() const {
    return RequiredPart(_dropPoint, *this, "BossSkinDropper", "_dropPoint");
}

void BossSkinDropper::Drop() {
    if (!_canDrop) return;
    // Template and content are both resolved before anything is instantiated, so no card is made
    // ahead of a missing content.
    const SkinCard& cardTemplate =
        RequiredPart(_skinsCardTemplate, *this, "BossSkinDropper", "_skinsCardTemplate");
    const SkinCardContent& content = RequiredPart(_cardContent, *this, "BossSkinDropper", "_cardContent");
    SkinCard* card = engine::Instantiate(cardTemplate, &DropPoint().GetTransform());
    // The card gets its content after it is made, so the shared template is left unchanged.
    card->Init(content);
}

} // namespace game
