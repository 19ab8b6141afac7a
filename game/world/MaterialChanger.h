#pragma once
// MaterialChanger: swaps the look of a unit's meshes. ChangeMaterial gives every listed mesh
// renderer the one material (every slot); ResetMaterial gives them the default material back.
// The renderers belong to the unit's model.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace game {

class MaterialChanger : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<MaterialChanger>& t);

    void ChangeMaterial(engine::Material* material);
    void ResetMaterial() { ChangeMaterial(_defaultMaterial.Get()); }

private:
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
    engine::Ref<engine::Material> _defaultMaterial;
};

} // namespace game
