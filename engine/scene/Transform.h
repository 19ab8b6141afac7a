#pragma once
// Transform: an object's pose (position, rotation, scale) relative to its parent, and its place in
// the hierarchy. Every SceneObject owns exactly one; it is not a component and cannot be removed.
//
// World values are derived through the parent chain and cached; writing any value invalidates
// the cache of the whole subtree. World rotation ignores scale (parent rotation * local rotation).
// Children keep the order they were added in (sibling index), which is also draw order for UI.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return *_owner; }

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    void SetPositionAndRotation(const Vector3& world, const Quaternion& rotation);
    Vector3 EulerAngles() const { return math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }

    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalEulerAngles() const { return math::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);
    // The accumulated scale along the parent chain (exact for unrotated or uniformly scaled parents).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * math::Forward; }
    Vector3 Right() const { return Rotation() * math::Right; }
    Vector3 Up() const { return Rotation() * math::Up; }
    // Turns so that forward points along `direction` (zero keeps the identity look).
    void SetForward(const Vector3& direction) { SetRotation(math::LookRotation(direction)); }
    void LookAt(const Vector3& worldPoint, const Vector3& up = math::Up);

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;

    Transform* Parent() const { return _parent; }
    Transform& Root();
    // Re-parents; with `worldPositionStays` the world pose is kept, else the local values are.
    // A null parent makes the object a scene root. Parenting under oneself or a descendant fails.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(size_t index) const { return *_children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by a "/"-separated path of names, relative to this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Bumped whenever this transform's world pose may have changed (own or an ancestor's write).
    // Systems that mirror poses (physics) compare it with the value they last saw.
    uint64_t WorldVersion() const { return _worldVersion; }

private:
    friend class SceneObject;
    friend class Scene;
    void Invalidate();
    void UpdateWorld() const;
    void AttachChild(Transform* child, size_t index);
    void DetachChild(Transform* child);

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    uint64_t _worldVersion = 1;
    mutable bool _dirty = true;
    mutable Matrix4 _world{1.0f};
    mutable Quaternion _worldRotation{1, 0, 0, 0};
    // The inverse of _world, made when first asked for after _world changed (children placed by
    // world position ask for their parent's at every write).
    mutable Matrix4 _worldInverse{1.0f};
    mutable bool _inverseStale = true;
};

} // namespace engine
