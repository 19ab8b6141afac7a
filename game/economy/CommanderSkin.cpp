/*
 * Dresses the commander and keeps the stored skin pair in step with what he wears. Start-up and
 * the debug key both go through SetSkin, which checks the pair, stores it and then changes the
 * body renderer. Skins maps a rarity to its list and is the one place that knows which rarities
 * exist. The rifle's mesh is separate: it comes from the attack upgrades and is not stored here.
 */
#include "game/economy/CommanderSkin.h"

#include "engine/core/Log.h"
#include "engine/loop/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTransaction.h"
#include "game/devtools/DeveloperMode.h"
#include "game/world/LoadChecks.h"

namespace game {

void CommanderSkin::Reflect(engine::TypeBuilder<CommanderSkin>& t) {
    t.Field("_currentSkinMesh", &CommanderSkin::_currentSkinMesh)
        .Field("_currentWeaponMesh", &CommanderSkin::_currentWeaponMesh)
        .Field("commonSkins", &CommanderSkin::commonSkins)
        .Field("rareSkins", &CommanderSkin::rareSkins)
        .Field("legendarySkins", &CommanderSkin::legendarySkins)
        .Field("skinRarityDebug", &CommanderSkin::skinRarityDebug)
        .Field("indexDedug", &CommanderSkin::indexDedug)
        .OnLoaded(&CommanderSkin::CheckLoaded);
}

void CommanderSkin::CheckLoaded() {
    // Both renderers are used without a null test further down, so content without them is refused
    // at load.
    RequireSet(*this, bool(_currentSkinMesh), "_currentSkinMesh");
    RequireSet(*this, bool(_currentWeaponMesh), "_currentWeaponMesh");
    // Common 0 is what a fresh or broken record falls back to: it must be wearable.
    if (!CanWear({0, 0})) FailLoadCheck(*this, "commonSkins", "common 0 needs a mesh: it is the skin worn when none is saved");
}

// Null for an unknown rarity, and callers test for it: with rarity 3, SkinCount gives 0, CanWear
// gives false and SetSkin returns without a log line.
const std::vector<CommanderSkinMesh>* CommanderSkin::Skins(int rarity) const {
    switch (rarity) {
    case int(SkinRarity::common): return &commonSkins;
    case int(SkinRarity::rare): return &rareSkins;
    case int(SkinRarity::legendary): return &legendarySkins;
    default: return nullptr;
    }
}

int CommanderSkin::SkinCount(int rarity) const {
    const auto* skins = Skins(rarity);
    return skins ? int(skins->size()) : 0;
}

// The tests run left to right and stop at the first failure, so the entry is read only once the
// index is known to be in range: index 4 in a list of four fails before the list is touched.
bool CommanderSkin::CanWear(SkinId skin) const {
    const auto* skins = Skins(skin.Rarity);
    return skins && skin.Index >= 0 && skin.Index < int(skins->size()) && (*skins)[size_t(skin.Index)].Mesh;
}

// The store does not know the catalogue, so the read is handed CanWear to judge the saved pair
// with.
SkinId CommanderSkin::EquippedSkin() const {
    return SkinKeys::ReadEquipped([this](SkinId skin) { return CanWear(skin); });
}

void CommanderSkin::SetSkin(int rarity, int index) {
    const auto* skins = Skins(rarity);
    if (!skins) return;
    if (index < 0 || index >= int(skins->size())) {
        engine::Log::Error("Index {0} skin not found", index);
        return;
    }
    const CommanderSkinMesh& skin = (*skins)[size_t(index)];
    // Tested before anything is stored, so an entry without a mesh changes neither the saved pair
    // nor the body.
    if (!skin.Mesh) return;
    // The two keys name one skin together, so they are written in one transaction: going from rare
    // 2 to common 0 must not leave common 2 behind.
    engine::PrefsTransaction equip;
    engine::Prefs::SetInt(SkinKeys::EquippedRarity, rarity);
    engine::Prefs::SetInt(SkinKeys::EquippedIndex, index);
    (void)equip.Commit();
    _currentSkinMesh->SetMesh(skin.Mesh.Get());
    // An empty list is not passed on, as the body then keeps the materials of the skin worn
    // before.
    if (!skin.Materials.empty()) _currentSkinMesh->SetMaterials(skin.Materials);
}

// Going through SetSkin also writes the pair back to the store.
void CommanderSkin::LoadSkin() {
    const SkinId saved = EquippedSkin();
    SetSkin(saved.Rarity, saved.Index);
}

// As this uses SetSkin, the debug skin is stored too and is still worn at the next start.
void CommanderSkin::OnUpdate() {
    if (DeveloperMode::Enabled() && engine::Input::KeyPressedThisFrame(DebugKey))
        SetSkin(int(skinRarityDebug), indexDedug);
}

void CommanderSkin::ChangeWeaponMesh(engine::Mesh* mesh) {
    _currentWeaponMesh->SetMesh(mesh);
}

} // namespace game
