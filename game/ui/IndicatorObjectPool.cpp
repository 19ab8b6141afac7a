/*
 * Keeps copies of a template indicator in a list and lends them to markers. A copy counts as free
 * by having no holder, so the borrower must call SetHolder: until it does, the next
 * GetPooledObject returns the same copy again.
 */
#include "game/ui/IndicatorObjectPool.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void IndicatorObjectPool::Reflect(engine::TypeBuilder<IndicatorObjectPool>& t) {
    t.Field("pooledObject", &IndicatorObjectPool::pooledObject)
        .Field("pooledAmount", &IndicatorObjectPool::pooledAmount, engine::Between(0, 1000))
        .Field("willGrow", &IndicatorObjectPool::willGrow)
        .OnLoaded(&IndicatorObjectPool::CheckLoaded);
}

void IndicatorObjectPool::CheckLoaded() {
    RequireSet(*this, bool(pooledObject), "pooledObject");
}

void IndicatorObjectPool::OnStart() {
    for (int i = 0; i < pooledAmount; ++i)
        MakeOne();
}

Indicator& IndicatorObjectPool::MakeOne() {
    const Indicator& source = RequiredPart(pooledObject, *this, TypeName().c_str(), "pooledObject");
    engine::SceneObject& copy = engine::Instantiate(source.GetSceneObject(), &GetTransform());
    Indicator& indicator = *copy.GetComponent<Indicator>();
    // Copies start switched off, so whoever takes one has to activate it.
    indicator.Activate(false);
    pooledObjects.emplace_back(&indicator);
    return indicator;
}

// Being switched off does not make a copy free: one that is inactive but still held is passed
// over, as is an entry whose indicator no longer exists.
Indicator* IndicatorObjectPool::GetPooledObject() {
    for (const auto& indicator : pooledObjects)
        if (indicator && !indicator->Holder()) return indicator.Get();
    return willGrow ? &MakeOne() : nullptr;
}

} // namespace game
