#pragma once
// BossSkinDropper: the skin card a boss may leave. Drop, only while it can drop, makes a card from
// its template as a child of its drop point and gives it the dropper's card content. The boss's
// AssetPool decides, from the game level, whether it can drop and which content it gives; below
// level 13, at the levels its table does not name, the dropper's own content stays.
//
// The template, the drop point and the content are required (checked when content loads); the
// card made belongs to the drop point's tree.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/BossItemsDropper.h"

namespace game {

class SkinCard;
class SkinCardContent;

class BossSkinDropper : public BossItemsDropper {
public:
    // Content fields: "_skinsCardTemplate", "_dropPoint", "_cardContent", "_canDrop".
    static void Reflect(engine::TypeBuilder<BossSkinDropper>& t);

    void Drop() override;
    void SetSkinConfig(SkinCardContent* content) { _cardContent = content; }
    void CanDrop(bool canDrop) { _canDrop = canDrop; }

    SkinCardContent* CardContent() const { return _cardContent.Get(); }
    bool IsDropAllowed() const { return _canDrop; }
    engine::SceneObject& DropPoint() const;

private:
    void CheckLoaded();

    engine::Ref<SkinCard> _skinsCardTemplate;
    engine::Ref<engine::SceneObject> _dropPoint;
    engine::Ref<SkinCardContent> _cardContent;
    bool _canDrop = true;
};

} // namespace game
