#pragma once
// ArrowObjectPool: the pool the off-screen indicator takes its edge arrows from; the one in the
// scene is `current` from its wake until it is destroyed.
#include "game/ui/IndicatorObjectPool.h"

namespace game {

class ArrowObjectPool : public IndicatorObjectPool {
public:
    static void Reflect(engine::TypeBuilder<ArrowObjectPool>& t) { t.Base<IndicatorObjectPool>(); }
    static inline ArrowObjectPool* current = nullptr;

protected:
    void OnWake() override { current = this; }
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }
};

} // namespace game
