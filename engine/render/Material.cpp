#include "engine/render/Material.h"

namespace engine {

const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Default");
    return material;
}

} // namespace engine
