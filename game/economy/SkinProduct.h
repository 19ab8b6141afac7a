#pragma once
// SkinProduct: one card of the skin shop, made from the card template for each skin of the tab on
// show and destroyed at the next rebuild. It shows the skin's picture on its rarity's colour, a
// lock while the skin is not owned, a selection mark and an equipped mark; its button (on the
// card's own object) is the shop's to bind.
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/economy/UnlockSkinEffect.h"

namespace game {

class SkinProduct : public engine::Component {
public:
    // Content fields: "locked", "rariryBackground", "skinImage", "_selected", "_picked",
    // "_unlockEffect" (all required), "isSelect".
    static void Reflect(engine::TypeBuilder<SkinProduct>& t);

    // Sets the card up for skin (category, id): owned when `openned` (no lock), the equipped mark
    // when `equipped`, the selection mark as `isSelect`, the colour and the picture. An owned
    // card other than common 0 plays its unlock effect the first time, recorded under
    // "ShopSkinFirst{id}category{category}".
    void CreateProduct(const engine::Color& rarityColor, const std::string& raritySkin, bool openned, bool equipped,
                       int category, int id);
    bool Openned() const { return _openned; }
    // Marks the skin owned: the lock goes.
    void Open();
    // The equipped mark.
    void Picked(bool picked);
    // The selection mark.
    void Selected(bool selected);
    // The card's button; the load check makes sure the card has one.
    engine::Button& Button() const { return *GetComponent<engine::Button>(); }

private:
    void CheckLoaded();

    engine::Ref<engine::SceneObject> locked;
    engine::Ref<engine::Image> rariryBackground;
    engine::Ref<engine::Image> skinImage;
    engine::Ref<engine::SceneObject> _selected;
    engine::Ref<engine::SceneObject> _picked;
    engine::Ref<UnlockSkinEffect> _unlockEffect;
    bool isSelect = false;
    bool _openned = false;
};

} // namespace game
