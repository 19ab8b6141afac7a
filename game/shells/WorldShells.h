#pragma once
// Stand-in for the world still to be built: the offer buttons' holder.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace game {

// The offer buttons' holder: the level flow only withdraws them all.
class OffersNotificationManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<OffersNotificationManager>&) {}
    static OffersNotificationManager* Instance();
    void RemoveAll() { ++RemoveAllCount; }
    int RemoveAllCount = 0;

protected:
    void OnWake() override;
};

} // namespace game
