#include "engine/scene/Instantiate.h"

#include "engine/core/Errors.h"

namespace engine {
namespace {

SceneObject& CopyTree(Scene& scene, const SceneObject& src, SceneObject* parent, ObjectRemap& remap,
                      std::vector<Component*>& copies) {
    SceneObject& dst = scene.CreateObject(src.Name(), parent);
    remap.Add(&src, &dst);
    dst.SetTag(src.Tag());
    dst.SetLayer(src.Layer());
    dst.SetActive(src.ActiveSelf());
    const Transform& st = src.GetTransform();
    Transform& dt = dst.GetTransform();
    dt.SetLocalPosition(st.LocalPosition());
    dt.SetLocalRotation(st.LocalRotation());
    dt.SetLocalScale(st.LocalScale());
    for (auto& c : src.Components()) {
        const ComponentTypeInfo* info = c->TypeInfo();
        if (!info || !info->Clone)
            throw InvalidOperationError("Instantiate: " + c->TypeName() + " on '" + src.Path() +
                                        "' cannot be copied (make it copy-constructible)");
        std::unique_ptr<Component> copy = info->Clone(*c);
        remap.Add(c.get(), copy.get());
        copies.push_back(&dst.AddComponent(std::move(copy), info));
    }
    for (Transform* child : st.Children()) CopyTree(scene, child->GetSceneObject(), &dst, remap, copies);
    return dst;
}

} // namespace

SceneObject& InstantiateInto(Scene& scene, const SceneObject& source, Transform* parent,
                             const InstantiateOptions& options) {
    Scene::CreationBatch batch(scene);
    ObjectRemap remap;
    std::vector<Component*> copies;
    SceneObject& root = CopyTree(scene, source, parent ? &parent->GetSceneObject() : nullptr, remap, copies);
    for (Component* c : copies)
        if (c->TypeInfo() && c->TypeInfo()->RemapRefs) c->TypeInfo()->RemapRefs(*c, remap);
    if (options.Position) root.GetTransform().SetPosition(*options.Position);
    if (options.Rotation) root.GetTransform().SetRotation(*options.Rotation);
    if (options.BeforeWake) options.BeforeWake(root);
    return root;
}

SceneObject& Instantiate(const SceneObject& source, Transform* parent, const InstantiateOptions& options) {
    Scene* scene = parent ? &parent->GetSceneObject().GetScene() : Scene::Active();
    if (!scene) throw InvalidOperationError("Instantiate: no active scene and no parent given");
    return InstantiateInto(*scene, source, parent, options);
}

SceneObject& Instantiate(const SceneObject& source, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    InstantiateOptions options;
    options.Position = position;
    options.Rotation = rotation;
    return Instantiate(source, parent, options);
}

} // namespace engine
