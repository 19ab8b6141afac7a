/*
 * Writes the ownership keys of a fixed list of skins when its button is pressed, listening only
 * while the component is enabled.
 */
#include "game/devtools/SkinsCheat.h"

#include "engine/prefs/PrefsTransaction.h"
#include "game/world/LoadChecks.h"

namespace game {

void SkinsCheat::Reflect(engine::TypeBuilder<SkinsCheat>& t) {
    t.Field("_unlockSkinsButton", &SkinsCheat::_unlockSkinsButton).OnLoaded(&SkinsCheat::CheckLoaded);
}

void SkinsCheat::CheckLoaded() {
    RequireSet(*this, bool(_unlockSkinsButton), "_unlockSkinsButton");
}

void SkinsCheat::OnEnable() {
    _unlockSkinsButton->OnClick.AddListener(this, &SkinsCheat::OnUnlockClicked);
}

void SkinsCheat::OnDisable() {
    _unlockSkinsButton->OnClick.RemoveListener(this, &SkinsCheat::OnUnlockClicked);
}

void SkinsCheat::OnUnlockClicked() {
    // Opened before the first SetOwned, so that the writes of the whole loop fall inside it and
    // are committed together.
    engine::PrefsTransaction unlock;
    for (const SkinId& skin : UnlockedSkins)
        SkinKeys::SetOwned(skin.Rarity, skin.Index);
    (void)unlock.Commit();
}

} // namespace game
