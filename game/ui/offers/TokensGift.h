#pragma once
// TokensGift: a pick-up of a level segment that offers its tokens (12 by default) on the shared
// reward pop-up ("TokensGiftFirst": the first acceptance in the game's life is free). The first
// contact of a commander with its zone offers it, once: the zone switches off. Declining, or an ad
// that was not there or not watched to its end, makes the gift vanish for good. Accepting hides
// its model and raises the column of its dispenser, which hands the commander every token, even if
// he walks off after the first; when the column is handed out the gift is destroyed.
// Two contacts before the zone is off offer once.
// The zone's collider is on the gift's own object and the dispenser under it; the column's tokens belong to
// the pool.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/TokensDispencer.h"
#include "game/ui/RewardPopUpContent.h"
#include "game/ui/offers/RewardPopUpRequest.h"

namespace game {

class TokensGift : public engine::Component {
public:
    static constexpr const char* TokensGiftFirst = "TokensGiftFirst";
    // Content fields: "_popUpContent", "_tokensDispencer", "_collider", "_skin", "_tokens".
    static void Reflect(engine::TypeBuilder<TokensGift>& t);

    bool IsOffered() const { return _isOffered; }

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerBegin(engine::Collider& other) override;

private:
    void CheckLoaded();
    TokensDispencer& Dispencer() const;
    void OnWatched();
    void OnDeclined();
    void OnTokensDispencerCompleted();

    engine::Ref<RewardPopUpContent> _popUpContent;
    engine::Ref<TokensDispencer> _tokensDispencer;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::SceneObject> _skin;
    int _tokens = 12;
    bool _isOffered = false;
    RewardPopUpRequest _offer{TokensGiftFirst};
};

} // namespace game
