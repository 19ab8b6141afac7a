#include "engine/render/MeshRenderer.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)) {
    if (material) _materials.push_back(std::move(material));
}

const std::shared_ptr<Material>& MeshRenderer::GetMaterial() const {
    static const std::shared_ptr<Material> none;
    return _materials.empty() ? none : _materials.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    if (!material) {
        _materials.clear();
        return;
    }
    if (_materials.empty()) _materials.resize(1);
    for (auto& slot : _materials) slot = material;
}

void MeshRenderer::SetMaterialAt(size_t index, std::shared_ptr<Material> material) {
    if (index >= _materials.size()) _materials.resize(index + 1, material);
    _materials[index] = std::move(material);
}

int MeshRenderer::SwapMaterial(const std::shared_ptr<Material>& from, std::shared_ptr<Material> to) {
    int changed = 0;
    for (auto& slot : _materials)
        if (slot == from) {
            slot = to;
            ++changed;
        }
    return changed;
}

const Material& MeshRenderer::MaterialForSlot(size_t slot) const {
    if (_materials.empty()) return *Material::Default();
    const auto& m = _materials[slot < _materials.size() ? slot : _materials.size() - 1];
    return m ? *m : *Material::Default();
}

} // namespace engine
