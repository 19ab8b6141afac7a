#pragma once
// TypedObjectPool: what the projectile, effect and token pools share. When the pool wakes it publishes
// itself as its kind's Container unless a live pool of its kind already is (and withdraws itself
// when destroyed, so a reloaded scene binds its own pool); then for each configured entry, in
// order, it makes a child object named after the type and StartCount inactive copies of the
// entry's template under it (a later entry of the same type replaces the record). A request
// activates and returns the first listed copy whose own active flag is off, or makes, lists and
// activates a new copy of the type's first configured template when every copy is in use.
//
// The token pool keeps the wake-up and the copies but has its own request and hand-back (a token
// is free only while it is listed idle), so the request above is protected: each pool's own
// getter offers it.
//
// Self supplies `Entries()` (its configured entries) and `CopiesOf(record)` (the record's list).
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "game/units/Pool.h"

namespace game {

template <class Self, class Entry, class Item, class Record, class Key>
class TypedObjectPool : public engine::Component {
public:
    // The published pool of this kind, or null.
    static Self* Container() { return _instance.Get(); }

    // Whether an entry configures the type.
    bool HasEntryFor(Key type) const { return _records.count(type) != 0; }

protected:
    // An active copy of the type, wherever it last stood. Throws std::out_of_range when no entry
    // configures the type.
    Item& Take(Key type) {
        Record& record = RecordFor(type);
        if (Item* free = pool_detail::ActivateFirstFree(Self::CopiesOf(record))) return *free;
        Item& made = MakeCopy(type, record.Container());
        Self::CopiesOf(record).push_back(&made);
        made.GetSceneObject().SetActive(true);
        return made;
    }

    // The type's record. Throws std::out_of_range naming the type when no entry configures it.
    Record& RecordFor(Key type) {
        auto it = _records.find(type);
        if (it == _records.end())
            throw std::out_of_range(std::string("no pool entry is configured for ") + ToString(type));
        return it->second;
    }

    // An inactive copy of the type's first configured template, placed relative to `parent`.
    Item& MakeCopy(Key type, engine::Transform& parent) {
        for (const engine::Ref<Entry>& ref : static_cast<Self*>(this)->Entries()) {
            const Entry* entry = ref.Get();
            if (!entry || entry->Type() != type) continue;
            if (!entry->Template())
                throw std::invalid_argument(std::string("the pool entry for ") + ToString(type) +
                                            " has no template");
            Item& copy = *engine::Instantiate(*entry->Template(), &parent);
            copy.GetSceneObject().SetActive(false);
            return copy;
        }
        throw std::out_of_range(std::string("no pool entry is configured for ") + ToString(type));
    }

    void OnWake() override {
        if (!_instance) _instance = static_cast<Self*>(this);
        Init();
    }
    void OnDestroy() override {
        if (_instance.Get() == this) _instance.Reset();
    }

private:
    void Init() {
        _records.clear();
        for (const engine::Ref<Entry>& ref : static_cast<Self*>(this)->Entries()) {
            const Entry* entry = ref.Get();
            if (!entry) continue;
            engine::SceneObject& child = GetScene().CreateObject(ToString(entry->Type()), &GetSceneObject());
            _records.insert_or_assign(entry->Type(), Record(child.GetTransform()));
            Record& record = _records.at(entry->Type());
            for (int i = 0; i < entry->StartCount(); ++i)
                Self::CopiesOf(record).push_back(&MakeCopy(entry->Type(), child.GetTransform()));
        }
    }

    std::map<Key, Record> _records;
    static inline engine::Ref<Self> _instance;
};

} // namespace game
