/*
 * Stores each node's pose relative to its parent and derives world values only when they are read.
 * Local setters write their field and call Invalidate, which marks the whole subtree dirty; pose
 * getters go through UpdateWorld, which recomputes a dirty node after its ancestors. World-space
 * setters convert into the parent's space and then use the local setters. SetParent leaves the
 * relinking and activation changes to the Scene and rewrites the local pose around them.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// Shared by all transforms, so a later invalidation gets a larger number; every node of the marked
// subtree receives the same one.
uint64_t g_versionClock = 1;
}

namespace {
void MarkSubtree(Transform& t, uint64_t version, void (*mark)(Transform&, uint64_t)) {
    mark(t, version);
    for (Transform* c : t.Children()) MarkSubtree(*c, version, mark);
}
} // namespace

void Transform::Invalidate() {
    // Every descendant's world pose changes with ours; mirrors (physics) watch the version.
    MarkSubtree(*this, ++g_versionClock, [](Transform& t, uint64_t v) {
        t._dirty = true;
        t._worldVersion = v;
    });
}

void Transform::UpdateWorld() const {
    // A clean node can return without checking its parent, because invalidating an ancestor also
    // dirties it. A dirty one must update the parent before multiplying its matrix in.
    if (!_dirty) return;
    Matrix4 local = math::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        _parent->UpdateWorld();
        _world = _parent->_world * local;
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
    // The inverse is left for WorldToLocal, so nodes that only need a pose skip the inversion.
    _inverseStale = true;
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return Vector3(_world[3]);
}

void Transform::SetPosition(const Vector3& world) {
    if (_parent) {
        SetLocalPosition(Vector3(_parent->WorldToLocal() * Vector4(world, 1.0f)));
    } else {
        SetLocalPosition(world);
    }
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    if (_parent) SetLocalRotation(glm::normalize(glm::inverse(_parent->Rotation()) * world));
    else SetLocalRotation(glm::normalize(world));
}

void Transform::SetPositionAndRotation(const Vector3& world, const Quaternion& rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    _localRotation = q;
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    Invalidate();
}

// Multiplies scales per axis and ignores rotation, so under a rotated, unevenly scaled parent it
// only approximates the world scale.
Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
    return s;
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    SetRotation(math::LookRotation(worldPoint - Position(), up));
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = math::Euler(eulerDegrees);
    // Right-multiplying turns about the object's own axes; the other branch left-multiplies the
    // world rotation to turn about world axes.
    if (space == Space::Self) SetLocalRotation(glm::normalize(_localRotation * q));
    else SetRotation(glm::normalize(q * Rotation()));
}

const Matrix4& Transform::LocalToWorld() const {
    UpdateWorld();
    return _world;
}

Matrix4 Transform::WorldToLocal() const {
    UpdateWorld();
    if (_inverseStale) {
        _worldInverse = glm::inverse(_world);
        _inverseStale = false;
    }
    return _worldInverse;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocal() * Vector4(world, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(Rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    // w = 0 drops the translation but keeps the scale, unlike InverseTransformDirection, which
    // uses rotation alone.
    return Vector3(LocalToWorld() * Vector4(local, 0.0f));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf counts a node as its own child, so this also rejects self-parenting.
    if (parent && parent->IsChildOf(*this))
        throw InvalidOperationError("SetParent: cannot parent an object under itself or its descendant");
    if (parent && &parent->GetSceneObject().GetScene() != &_owner->GetScene())
        throw InvalidOperationError("SetParent: parent belongs to another scene");
    // Read before relinking, since afterwards the parent chain gives different values.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();
    _owner->GetScene().ReparentInternal(*_owner, parent);
    if (worldPositionStays) {
        if (parent) {
            Vector3 ps = parent->LossyScale();
            // World scale 3 under parent scale 2 gives local 1.5; a zero parent axis gives 0
            // instead of a division by zero.
            _localScale = Vector3(ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0,
                                  ps.z != 0 ? scale.z / ps.z : 0);
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * rot);
            _localPosition = Vector3(parent->WorldToLocal() * Vector4(pos, 1.0f));
        } else {
            _localScale = scale;
            _localRotation = rot;
            _localPosition = pos;
        }
    }
    // Needed even when the local values are kept, because a new parent changes the world pose. It
    // precedes RefreshActivation so hooks run there read the new pose.
    Invalidate();
    _owner->GetScene().RefreshActivation(*_owner);
}

void Transform::AttachChild(Transform* child, size_t index) {
    child->_parent = this;
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + std::ptrdiff_t(index), child);
}

void Transform::DetachChild(Transform* child) {
    std::erase(_children, child);
    child->_parent = nullptr;
}

size_t Transform::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _owner->GetScene().RootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    return size_t(it - list.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    auto& list = _parent ? _parent->_children : _owner->GetScene().MutableRootTransforms();
    // The index counts positions after removal: moving A to 2 in A, B, C leaves B, C and puts A
    // last. Larger values, such as the one from SetAsLastSibling, clamp to the end.
    std::erase(list, this);
    index = std::min(index, list.size());
    list.insert(list.begin() + std::ptrdiff_t(index), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(size_t(-1)); }

// Empty segments are skipped, so "A//B" equals "A/B" and an empty path returns this transform. The
// first match in sibling order wins, without backtracking to a later child of the same name.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : current->_children) {
            if (c->GetSceneObject().Name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

} // namespace engine
