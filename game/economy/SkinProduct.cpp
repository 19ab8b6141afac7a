/*
 * Turns the ownership, equipped state and look handed over by SkinManager into a card's marks,
 * colour and picture. CreateProduct sets up the whole card, after which Picked and Selected move
 * single marks as cards are tapped. The card keeps ownership only as a copy in _openned; what it
 * stores lastingly is whether its unlock effect has played.
 */
#include "game/economy/SkinProduct.h"

#include "engine/prefs/Prefs.h"
#include "game/economy/SkinKeys.h"
#include "game/world/LoadChecks.h"

namespace game {

void SkinProduct::Reflect(engine::TypeBuilder<SkinProduct>& t) {
    t.Field("locked", &SkinProduct::locked)
        .Field("rariryBackground", &SkinProduct::rariryBackground)
        .Field("skinImage", &SkinProduct::skinImage)
        .Field("_selected", &SkinProduct::_selected)
        .Field("_picked", &SkinProduct::_picked)
        .Field("_unlockEffect", &SkinProduct::_unlockEffect)
        .Field("isSelect", &SkinProduct::isSelect)
        .OnLoaded(&SkinProduct::CheckLoaded);
}

void SkinProduct::CheckLoaded() {
    RequireSet(*this, bool(locked), "locked");
    RequireSet(*this, bool(rariryBackground), "rariryBackground");
    RequireSet(*this, bool(skinImage), "skinImage");
    RequireSet(*this, bool(_selected), "_selected");
    RequireSet(*this, bool(_picked), "_picked");
    RequireSet(*this, bool(_unlockEffect), "_unlockEffect");
    if (!GetComponent<engine::Button>()) FailLoadCheck(*this, "(object)", "a skin card needs a Button on its own object");
}

void SkinProduct::CreateProduct(const engine::Color& rarityColor, const std::string& raritySkin, bool openned,
                                bool equipped, int category, int id) {
    _openned = openned;
    locked->SetActive(!openned);
    Picked(equipped);
    // No method here changes isSelect, so it is the mark a new card starts with.
    Selected(isSelect);
    rariryBackground->Color = rarityColor;
    skinImage->Sprite = raritySkin;
    // Common 0 is owned from the start: it has nothing to unlock.
    if (category == 0 && id == 0) return;
    // The id goes first here, unlike the category-first calls to IsOwned and SetOwned.
    const std::string played = SkinKeys::ShopFirstShown(id, category);
    // A locked card leaves the value at 0; the first build after unlocking plays the effect and
    // writes 1, which later rebuilds find.
    if (openned && engine::Prefs::GetInt(played, 0) == 0) {
        _unlockEffect->Play();
        engine::Prefs::SetInt(played, 1);
    }
}

void SkinProduct::Open() {
    _openned = true;
    locked->SetActive(false);
}

void SkinProduct::Picked(bool picked) {
    _picked->SetActive(picked);
}

void SkinProduct::Selected(bool selected) {
    _selected->SetActive(selected);
}

} // namespace game
