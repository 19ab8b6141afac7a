#pragma once
// BoxObjectPool: a pool of on-screen box indicators, filled like the arrows' when placed in a
// scene; nothing takes indicators from it.
#include "game/ui/IndicatorObjectPool.h"

namespace game {

class BoxObjectPool : public IndicatorObjectPool {
public:
    static void Reflect(engine::TypeBuilder<BoxObjectPool>& t) { t.Base<IndicatorObjectPool>(); }
    static inline BoxObjectPool* current = nullptr;

protected:
    void OnWake() override { current = this; }
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }
};

} // namespace game
