/*
 * Builds a copy of an object tree inside one creation batch, so that no lifecycle hook of the copy
 * runs until it is complete. The source is checked first, then objects and components are cloned
 * while a remap records each source with its copy. References, the optional pose and BeforeWake
 * follow in that order, and ending the batch wakes the copy. A failure before that point hides the
 * partial copy and queues it for destruction.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/Errors.h"

namespace engine {
namespace {

// Checked before anything is built, so a template that cannot be copied leaves no trace.
void CheckCopyable(const SceneObject& src) {
    for (auto& c : src.Components()) {
        const ComponentTypeInfo* info = c->TypeInfo();
        if (!info || !info->Clone)
            throw InvalidOperationError("Instantiate: " + c->TypeName() + " on '" + src.Path() +
                                        "' cannot be copied (make it copy-constructible)");
    }
    for (Transform* child : src.GetTransform().Children()) CheckCopyable(child->GetSceneObject());
}

SceneObject& CopyTree(Scene& scene, const SceneObject& src, SceneObject* parent, ObjectRemap& remap,
                      std::vector<Component*>& copies, SceneObject*& top) {
    SceneObject& dst = scene.CreateObject(src.Name(), parent);
    // Set as soon as the root exists, so the caller's catch block can reach it even when a later
    // clone throws.
    if (!top) top = &dst;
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
        std::unique_ptr<Component> copy = info->Clone(*c);
        remap.Add(c.get(), copy.get());
        copies.push_back(&dst.AddComponent(std::move(copy), info));
    }
    for (Transform* child : st.Children()) CopyTree(scene, child->GetSceneObject(), &dst, remap, copies, top);
    return dst;
}

} // namespace

SceneObject& InstantiateInto(Scene& scene, const SceneObject& source, Transform* parent,
                             const InstantiateOptions& options) {
    CheckCopyable(source);
    SceneObject* root = nullptr;
    scene.BeginCreationBatch();
    try {
        ObjectRemap remap;
        std::vector<Component*> copies;
        CopyTree(scene, source, parent ? &parent->GetSceneObject() : nullptr, remap, copies, root);
        // Remapping waits for the whole tree, because a component may refer to an object that was
        // copied after it.
        for (Component* c : copies)
            if (c->TypeInfo() && c->TypeInfo()->RemapRefs) c->TypeInfo()->RemapRefs(*c, remap);
        // These are world values, so they replace the local pose taken from the source; either one
        // can be given alone.
        if (options.Position) root->GetTransform().SetPosition(*options.Position);
        if (options.Rotation) root->GetTransform().SetRotation(*options.Rotation);
        if (options.BeforeWake) options.BeforeWake(*root);
    } catch (...) {
        // A copy constructor or the injection hook failed: the half-built copy is hidden before
        // anything in it wakes, and freed at the end of the frame.
        if (root) {
            // Cancelling an inner batch leaves the outer batch's list in place, so the copy must
            // be inactive for the later activation to pass over it.
            root->SetActive(false);
            Destroy(root);
        }
        scene.CancelCreationBatch();
        throw;
    }
    // Waking may still fail (a component that needs injection); that error reaches the caller.
    scene.EndCreationBatch();
    return *root;
}

SceneObject& Instantiate(const SceneObject& source, Transform* parent, const InstantiateOptions& options) {
    // A given parent decides the scene, even when another scene is active.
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
