#pragma once
// IndicatorObjectPool: the pool of off-screen indicators shared by ArrowObjectPool and
// BoxObjectPool. In its start step it makes `pooledAmount` copies of its template under its own
// object (keeping their local placement), each switched off. GetPooledObject hands out the first
// copy, in list order, that no marker holds, or a new copy when there is none and the pool may
// grow, else null. The template is required.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/Indicator.h"

namespace game {

class IndicatorObjectPool : public engine::Component {
public:
    // Content fields: "pooledObject" (a template's Indicator), "pooledAmount", "willGrow".
    static void Reflect(engine::TypeBuilder<IndicatorObjectPool>& t);

    Indicator* GetPooledObject();
    const std::vector<engine::Ref<Indicator>>& PooledObjects() const { return pooledObjects; }

protected:
    void OnStart() override;

private:
    void CheckLoaded();
    Indicator& MakeOne();

    engine::Ref<Indicator> pooledObject;
    int pooledAmount = 1;
    bool willGrow = true;
    std::vector<engine::Ref<Indicator>> pooledObjects;
};

} // namespace game
