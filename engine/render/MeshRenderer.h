#pragma once
// MeshRenderer: draws a mesh at its object's transform with a list of materials, one per
// sub-mesh slot (slot i draws sub-mesh i; a mesh with more sub-meshes than materials repeats the
// last material; a renderer without materials draws with Material::Default()). It draws while it
// is enabled and its object is active in the hierarchy.
//
// Materials are shared assets: SetMaterial and SwapMaterial change which asset a slot holds, not
// the asset itself. Nothing here needs a GL context, so headless runs keep every setting.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    // The material of slot 0, or null when the renderer has none.
    const std::shared_ptr<Material>& GetMaterial() const;
    // Gives the whole renderer this one material: every slot holds it afterwards (one slot when
    // it had none). A null material empties the list (the default material is drawn).
    void SetMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& Materials() const { return _materials; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { _materials = std::move(materials); }
    // Replaces the material of one slot; an index past the end grows the list with that material.
    void SetMaterialAt(size_t index, std::shared_ptr<Material> material);
    // Replaces every slot holding `from` with `to`; returns how many slots changed.
    int SwapMaterial(const std::shared_ptr<Material>& from, std::shared_ptr<Material> to);
    // The material drawn for sub-mesh `slot` (never null).
    const Material& MaterialForSlot(size_t slot) const;

    bool CastShadows = true;
    bool ReceiveShadows = true;

private:
    std::shared_ptr<const Mesh> _mesh;
    std::vector<std::shared_ptr<Material>> _materials;
};

} // namespace engine
