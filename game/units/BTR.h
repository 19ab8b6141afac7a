#pragma once
// BTR: the armoured personnel carrier, a Transport with a token holder and no visible riders.
#include "game/units/Transport.h"

namespace game {

class BTR : public Transport {
public:
    // Content fields: the transport's, then "_tokensHolder".
    static void Reflect(engine::TypeBuilder<BTR>& t) { ReflectTokensHolder(t); }
    // Drops the tokens and destroys the vehicle.
    void OnDestroyed() override { DropTokensAndDestroy(); }
};

} // namespace game
