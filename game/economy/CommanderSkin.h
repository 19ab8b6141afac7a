#pragma once
// CommanderSkin: the commander's worn skin, a scene component on the commander (his `_skin`). It
// holds the body renderer, whose mesh (and, for skins that name them, the materials of its
// sub-mesh slots) is the worn skin, the rifle's renderer, and the catalogue: one list of skins per
// rarity, by index, in the order of the skin shop's pictures.
//
// The equipped pair lives in the preference store (SkinKeys). SetSkin writes it only for a skin
// that can be shown, before the mesh changes; LoadSkin runs once when the commander starts and
// puts on the saved skin, through the checked read, so a broken record is kept aside and replaced
// by common 0 instead of reaching the lists.
//
// The debug pair (`skinRarityDebug`, `indexDedug`) is put on with the key P, through SetSkin, in
// developer mode only: a player's stray key never equips a skin.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "game/economy/SkinKeys.h"
#include "game/economy/SkinRarity.h"

namespace game {

// One skin of the catalogue: the body mesh and, optionally, the materials of its sub-mesh slots
// (our meshes carry no textures); without materials the body keeps the ones it has.
struct CommanderSkinMesh {
    engine::Ref<engine::Mesh> Mesh;
    std::vector<engine::Ref<engine::Material>> Materials;
    static void Reflect(engine::TypeBuilder<CommanderSkinMesh>& t) {
        t.Field("Mesh", &CommanderSkinMesh::Mesh).Field("Materials", &CommanderSkinMesh::Materials);
    }
};

class CommanderSkin : public engine::Component {
public:
    using SkinRarity = game::SkinRarity;
    static constexpr int RarityCount = 3;

    // Content fields: "_currentSkinMesh" and "_currentWeaponMesh" (the body's and the rifle's
    // renderers, required), "commonSkins", "rareSkins", "legendarySkins" (lists of {"Mesh",
    // "Materials"}), "skinRarityDebug", "indexDedug".
    static void Reflect(engine::TypeBuilder<CommanderSkin>& t);

    // Equips (rarity, index): a rarity outside 0-2 or an empty entry does nothing; an index past
    // the rarity's list logs "Index {index} skin not found" and does nothing; otherwise
    // "SkinRarity" and "SkinIndex" are written, then the body takes the skin.
    void SetSkin(int rarity, int index);
    // Puts on the saved skin (the checked read); with nothing saved writes common 0 and wears it.
    void LoadSkin();
    // Gives the rifle `mesh`.
    void ChangeWeaponMesh(engine::Mesh* mesh);

    // The debug key.
    static constexpr const char* DebugKey = "p";

    // How many skins `rarity` lists (0 outside 0-2).
    int SkinCount(int rarity) const;
    // Whether (rarity, index) names a listed skin with a mesh.
    bool CanWear(SkinId skin) const;
    // The equipped pair through the checked read (SkinKeys::ReadEquipped).
    SkinId EquippedSkin() const;

protected:
    void OnUpdate() override;

private:
    void CheckLoaded();
    const std::vector<CommanderSkinMesh>* Skins(int rarity) const;

    engine::Ref<engine::MeshRenderer> _currentSkinMesh;
    engine::Ref<engine::MeshRenderer> _currentWeaponMesh;
    std::vector<CommanderSkinMesh> commonSkins;
    std::vector<CommanderSkinMesh> rareSkins;
    std::vector<CommanderSkinMesh> legendarySkins;
    SkinRarity skinRarityDebug = SkinRarity::common;
    int indexDedug = 0;
};

} // namespace game
