/*
 * Puts one material on each listed renderer that still exists; a destroyed one reads as null
 * through its Ref and is skipped.
 */
#include "game/world/MaterialChanger.h"

namespace game {

void MaterialChanger::Reflect(engine::TypeBuilder<MaterialChanger>& t) {
    t.Field("_meshRenderers", &MaterialChanger::_meshRenderers)
        .Field("_defaultMaterial", &MaterialChanger::_defaultMaterial);
}

void MaterialChanger::ChangeMaterial(engine::Material* material) {
    for (const engine::Ref<engine::MeshRenderer>& renderer : _meshRenderers)
        if (engine::MeshRenderer* r = renderer.Get()) r->SetMaterial(material);
}

} // namespace game
