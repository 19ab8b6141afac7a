#pragma once
// Stand-in for what the commander wears until skins are built: his skin. It holds the renderer of
// his rifle, so the attack line can give the rifle a new model at its part levels.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "game/world/LoadChecks.h"

namespace game {

class CommanderSkin : public engine::Component {
public:
    // Content field: "_weapon" (the rifle's renderer, required).
    static void Reflect(engine::TypeBuilder<CommanderSkin>& t) {
        t.Field("_weapon", &CommanderSkin::_weapon).OnLoaded(&CommanderSkin::CheckLoaded);
    }
    // Sets the rifle's mesh.
    void ChangeWeaponMesh(engine::Mesh* mesh) { _weapon->SetMesh(mesh); }

private:
    void CheckLoaded() { RequireSet(*this, bool(_weapon), "_weapon"); }

    engine::Ref<engine::MeshRenderer> _weapon;
};

} // namespace game
