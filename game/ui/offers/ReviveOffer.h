#pragma once
// ReviveOffer: answers every death of the commander (his Killed, 3 s after his health ran out)
// for the whole scene. With the offer shown (the default) the shared reward pop-up offers a
// revive on the spot ("RevivePlayerFirst": the first acceptance in the game's life is free);
// accepting revives him where he fell (BetterRevive), declining, or an ad that was not there or
// not watched to its end, revives him at the tank's revive point (NormalRevive: the play state
// moves him). With `_canShowOffer` off every death is answered at once with the plain revive.
// A second Killed while the pop-up waits for its answer shows it again but listens once: one
// answer, one revive.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/RewardPopUpContent.h"
#include "game/ui/offers/RewardPopUpRequest.h"

namespace game {

class Commander;

class ReviveOffer : public engine::Component {
public:
    static constexpr const char* RevivePlayerFirst = "RevivePlayerFirst";
    // Content fields: "_popUpContent", "_commander", "_canShowOffer".
    static void Reflect(engine::TypeBuilder<ReviveOffer>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    Commander& TheCommander() const;
    void OnCommanderKilled();
    void OnWatched();
    void OnDeclined();

    engine::Ref<RewardPopUpContent> _popUpContent;
    engine::Ref<Commander> _commander;
    bool _canShowOffer = true;
    RewardPopUpRequest _offer{RevivePlayerFirst};
};

} // namespace game
