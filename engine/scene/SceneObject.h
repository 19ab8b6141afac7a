#pragma once
// SceneObject: a named node of a Scene with a Transform, a tag, a layer, an active flag and a
// list of components it owns. Created only through Scene (CreateObject / Instantiate); freed only
// by the scene at the end of the frame in which Destroy was requested, or at teardown.
//
// Active flags: ActiveSelf() is the object's own flag; ActiveInHierarchy() is true when it and
// every parent are active. Changing either runs enable/disable hooks at once, down the tree.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    // "Root/Child/Grandchild".
    std::string Path() const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyRequested() const { return _destroyRequested; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    // Adds a component; its hooks run at once when the object is active (unless the scene is
    // inside a creation batch, which runs them when it ends).
    template <class T, class... A> T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), &TypeInfoFor<T>());
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component, const ComponentTypeInfo* type = nullptr) {
        return Attach(std::move(component), type);
    }

    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &_transform; t; t = t->Parent()) {
            const SceneObject& o = t->GetSceneObject();
            if (!includeInactive && !o.ActiveInHierarchy()) continue;
            if (T* c = o.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* c = GetComponent<T>()) return c;
        for (Transform* child : _transform.Children())
            if (T* c = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    // Self first, then children depth-first in sibling order.
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents(out);
        for (Transform* child : _transform.Children())
            child->GetSceneObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend void Destroy(Component*);
    friend void Destroy(SceneObject*);
    Component& Attach(std::unique_ptr<Component> component, const ComponentTypeInfo* type);

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyRequested = false;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T> T* Component::GetComponent() const { return _owner->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return _owner->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    _owner->GetComponentsInChildren(out, includeInactive);
}

} // namespace engine
