#pragma once
#include "engine/content/TypeBuilder.h"
#include "game/world/Barrier.h"

namespace game {

// The checkpoint's barrier: a Barrier that the checkpoint's wait opens.
class ExitBarrier : public Barrier {
public:
    static void Reflect(engine::TypeBuilder<ExitBarrier>& t) { t.Base<Barrier>(); }
};

} // namespace game
