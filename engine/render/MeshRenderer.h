#pragma once
// MeshRenderer: draws a mesh at its object's transform with a list of materials, one per
// sub-mesh slot (slot i draws sub-mesh i; a mesh with more sub-meshes than materials repeats the
// last material; a renderer without materials, or whose material is gone, draws
// Material::Default()). It draws while it is enabled and its object is active in the hierarchy.
//
// The mesh is either a mesh asset or one of the built-in primitives (the asset wins when both
// are set). Materials are shared assets: SetMaterial and SwapMaterial change which asset a slot
// holds, not the asset. Nothing here needs a GL context, so headless runs keep every setting.
//
// Content fields: "Mesh" {"asset": ...}, "Primitive" ("Box", "Sphere", ...), "Materials"
// [{"asset": ...}, ...], "CastShadows", "ReceiveShadows".
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType primitive, Material* material = nullptr);
    explicit MeshRenderer(Mesh* mesh, Material* material = nullptr);

    static void Reflect(TypeBuilder<MeshRenderer>& t);

    // The mesh drawn: the asset if set and alive, else the primitive; null when neither.
    Mesh* GetMesh() const;
    void SetMesh(Mesh* mesh) { _mesh = mesh; }
    PrimitiveType Primitive() const { return _primitive; }
    void SetPrimitive(PrimitiveType primitive) { _primitive = primitive; }

    // The material of slot 0 (none when the renderer has no materials).
    Ref<Material> GetMaterial() const;
    // Gives the whole renderer this one material: every slot holds it afterwards (one slot when
    // it had none). A null material empties the list (the default material is drawn).
    void SetMaterial(Material* material);
    const std::vector<Ref<Material>>& Materials() const { return _materials; }
    void SetMaterials(std::vector<Ref<Material>> materials) { _materials = std::move(materials); }
    // Replaces the material of one slot; an index past the end grows the list with that material.
    void SetMaterialAt(size_t index, Material* material);
    // Replaces every slot holding `from` with `to`; returns how many slots changed.
    int SwapMaterial(const Material* from, Material* to);
    // The material drawn for sub-mesh `slot`.
    const Material& MaterialForSlot(size_t slot) const;

    bool CastShadows = true;
    bool ReceiveShadows = true;

private:
    Ref<Mesh> _mesh;
    PrimitiveType _primitive = PrimitiveType::None;
    std::vector<Ref<Material>> _materials;
};

} // namespace engine
