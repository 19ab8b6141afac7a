#pragma once
// Stand-ins for the parts of the player's tank that later work builds: the golden-tank offer with
// its outfit. It keeps only what the tank reads, plus counters and switches for tests.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace game {

// The golden-tank offer: its period is never active unless a test switches it on; ending it and
// the boss-time offer are counted. SetGoldenTankAttributes stands for the golden outfit's values,
// which the tank applies instead of its upgrade values while the period runs.
class GoldenTankOffer : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<GoldenTankOffer>&) {}
    bool GoldenTankOfferActive() const { return Active; }
    void OnOfferCompleted() {
        Active = false;
        ++CompletedCount;
    }
    void CreateOfferBeginningOfTheBoss() { ++BossOfferCount; }
    void SetGoldenTankAttributes() { ++GoldenAttributesCount; }

    // Test hooks.
    bool Active = false;
    int CompletedCount = 0, BossOfferCount = 0, GoldenAttributesCount = 0;
};

} // namespace game
