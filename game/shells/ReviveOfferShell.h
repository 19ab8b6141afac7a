#pragma once
// Stand-in for the revive offer until the reward pop-up is built: it answers every death of the
// commander the way the offer does when it cannot be shown, with a plain revive at once, so the
// play state brings him back at the tank's revive point.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class Commander;

class ReviveOffer : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ReviveOffer>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCommanderKilled();

    engine::Ref<Commander> _commander;
};

} // namespace game
