#pragma once
// Trigger<T>: the game's trigger zone. It sits on an object with a trigger collider and tells its
// owner when an object carrying a T (looked up on the touching collider's object) comes in
// (Entered), stays in at each physics step the physics layer reports it (Stay) and leaves (Exit),
// and it lists the T's inside, one entry per touching collider, in order of entry. It has no timer
// and no state of its own beyond that list: waiting, filling and opening are the owner's.
//
// Rules the physics layer's reports alone would break:
// - An enter report for a collider already listed raises Entered again (owners start their wait
//   anew) but does not list it twice: switching the zone's collider off and on again around what
//   stands in it reports an enter and never an exit. An object with two colliders is listed twice.
// - A listed collider that is switched off, or whose object goes inactive, counts as gone: at the
//   next physics step the zone drops it and raises Exit for it, as if the physics layer had
//   reported it (it reports nothing then). So a commander who dies in a zone leaves it, and his
//   revive, which switches his collider on, enters him anew. A listed collider that was destroyed
//   is dropped without Exit: nothing is left to hand to the owners.
// - Disable and Enable switch the zone's own collider only: the list stays, nothing is raised.
// The T's belong to the scene; the zone refers to them while they are listed.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

template <class T> class Trigger : public engine::Component {
public:
    // Content field: "_collider" (the zone's trigger collider, required).
    static void Reflect(engine::TypeBuilder<Trigger>& t) {
        t.Field("_collider", &Trigger::_collider).OnLoaded(&Trigger::CheckLoaded);
    }

    engine::Event<T*>& Entered() { return _entered; }
    engine::Event<T*>& Stay() { return _stay; }
    engine::Event<T*>& Exit() { return _exit; }
    // The T's inside, in order of entry, one per touching collider.
    const std::vector<T*>& EnteredObjects() const { return _enteredObjects; }

    // Switches the zone's collider off or on.
    virtual void Disable() { Collider().SetEnabled(false); }
    virtual void Enable() { Collider().SetEnabled(true); }

protected:
    void OnTriggerBegin(engine::Collider& other) override {
        T* object = other.GetSceneObject().template GetComponent<T>();
        if (!object) return;
        if (IndexOf(other) < 0) {
            _enteredObjects.push_back(object);
            _enteredColliders.emplace_back(&other);
        }
        _entered.Raise(object);
    }

    void OnTriggerStay(engine::Collider& other) override {
        if (T* object = other.GetSceneObject().template GetComponent<T>()) _stay.Raise(object);
    }

    void OnTriggerEnd(engine::Collider& other) override {
        T* object = other.GetSceneObject().template GetComponent<T>();
        if (!object) return;
        if (const int i = IndexOf(other); i >= 0) Erase(size_t(i));
        _exit.Raise(object);
    }

    void OnFixedStep() override { DropGone(); }

    // The zone's trigger collider.
    engine::Collider& Collider() const { return RequiredPart(_collider, *this, "Trigger", "collider"); }

private:
    void CheckLoaded() { RequireSet(*this, bool(_collider), "_collider"); }


    int IndexOf(const engine::Collider& collider) const {
        for (size_t i = 0; i < _enteredColliders.size(); ++i)
            if (_enteredColliders[i].Get() == &collider) return int(i);
        return -1;
    }

    void Erase(size_t i) {
        _enteredObjects.erase(_enteredObjects.begin() + std::ptrdiff_t(i));
        _enteredColliders.erase(_enteredColliders.begin() + std::ptrdiff_t(i));
    }

    // Listed colliders that were switched off or whose objects went inactive leave the zone.
    void DropGone() {
        std::vector<T*> left;
        for (size_t i = _enteredColliders.size(); i-- > 0;) {
            const engine::Collider* collider = _enteredColliders[i].Get();
            if (collider && collider->IsActiveAndEnabled()) continue;
            if (collider) left.insert(left.begin(), _enteredObjects[i]);
            Erase(i);
        }
        for (T* object : left)
            _exit.Raise(object);
    }

    engine::Ref<engine::Collider> _collider;
    std::vector<T*> _enteredObjects;
    std::vector<engine::Ref<engine::Collider>> _enteredColliders;
    engine::Event<T*> _entered;
    engine::Event<T*> _stay;
    engine::Event<T*> _exit;
};

} // namespace game
