/*
 * Settles which mesh and materials a renderer draws. GetMesh chooses between asset and primitive
 * at the time of the call, so setting one keeps the other. The setters edit one list of slots,
 * which MaterialForSlot reads with fallbacks, so it may be shorter than the mesh's sub-meshes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

MeshRenderer::MeshRenderer(PrimitiveType primitive, Material* material) : _primitive(primitive) {
    if (material) _materials.emplace_back(material);
}

MeshRenderer::MeshRenderer(Mesh* mesh, Material* material) : _mesh(mesh) {
    if (material) _materials.emplace_back(material);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("Mesh", &MeshRenderer::_mesh)
        .Field("Primitive", &MeshRenderer::_primitive)
        .Field("Materials", &MeshRenderer::_materials)
        .Field("CastShadows", &MeshRenderer::CastShadows)
        .Field("ReceiveShadows", &MeshRenderer::ReceiveShadows);
}

Mesh* MeshRenderer::GetMesh() const {
    if (Mesh* m = _mesh.Get()) return m;
    return Mesh::Primitive(_primitive);
}

Ref<Material> MeshRenderer::GetMaterial() const { return _materials.empty() ? Ref<Material>() : _materials.front(); }

void MeshRenderer::SetMaterial(Material* material) {
    if (!material) {
        _materials.clear();
        return;
    }
    if (_materials.empty()) _materials.resize(1);
    for (auto& slot : _materials) slot = material;
}

void MeshRenderer::SetMaterialAt(size_t index, Material* material) {
    // Growing fills the gap too: setting index 3 on a list [A] gives [A, m, m, m], so no slot in
    // between is left empty.
    if (index >= _materials.size()) _materials.resize(index + 1, Ref<Material>(material));
    _materials[index] = material;
}

int MeshRenderer::SwapMaterial(const Material* from, Material* to) {
    int changed = 0;
    for (auto& slot : _materials)
        if (slot.Get() == from) {
            slot = to;
            ++changed;
        }
    return changed;
}

const Material& MeshRenderer::MaterialForSlot(size_t slot) const {
    if (_materials.empty()) return Material::Default();
    // With two materials, slots 0, 1 and 5 read entries 0, 1 and 1. The empty check above keeps
    // size() - 1 from wrapping around.
    const Material* m = _materials[slot < _materials.size() ? slot : _materials.size() - 1].Get();
    return m ? *m : Material::Default();
}

} // namespace engine
