/*
 * Binds a material's content fields to its members, clamps loaded opacity, and supplies copies and
 * the shared default.
 */
#include "engine/render/Material.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("Color", &Material::BaseColor)
        .Field("Emission", &Material::Emission)
        .Field("Lit", &Material::Lit)
        .OnLoaded(&Material::ClampLoaded);
}

// Runs after loading, so a content alpha of 1.5 becomes 1.
void Material::ClampLoaded() { SetAlpha(BaseColor.A); }

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(BaseColor, Emission);
    // The constructor takes only the two colours.
    copy->Lit = Lit;
    return copy;
}

Material& Material::Default() {
    static Material material;
    return material;
}

} // namespace engine
