#pragma once
// AirDrop: the supply-drop crate. Its spawner (AirDropSpawner) makes it, sets its count and lets
// it down by parachute; once it has landed the spawner counts its life time. A commander who
// touches it is offered its tokens on the shared reward pop-up ("AirDropFirst": the first
// acceptance in the game's life is free); every new contact offers again until the crate opens.
// Accepting opens it: the walls fold down, what hides the column goes, and the dispenser inside
// raises its column and hands it to the commander; Emptied is raised when the column is handed
// out. Destroy shrinks the crate away in 1 s and destroys it.
//
// Rules beyond the offer itself:
// - The crate asks the pop-up once while its answer is pending: two contacts pay once.
// - IsOffered holds while its answer is pending; the spawner stops the life time then, so nobody
//   watches an ad for a crate that is gone.
// - Destroy works once: a second call (the life time ending as the column empties) does nothing.
//   A crate that is going offers nothing more and hears no answer; what is left of its column goes
//   to the commander at once (or back to the pool when he never came for it).
// - A disabled or destroyed crate never hears an answer.
// The dispenser must sit under the crate; its column's tokens belong to the pool.
#include <functional>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/economy/TokensDispencer.h"
#include "game/ui/RewardPopUpContent.h"
#include "game/ui/offers/RewardPopUpRequest.h"

namespace game {

class AirDrop : public engine::Component {
public:
    static constexpr const char* AirDropFirst = "AirDropFirst";
    // Seconds of the parachute's shrink after landing, and of the crate's own when it goes.
    static constexpr float ParashuteHideDuration = 0.5f;
    static constexpr float DestroyDuration = 1.0f;

    // Content fields: "_parashute", "_hidables", "_walls", "_moveDuration", "_openDuration",
    // "_redTrailVfx", "_tokensDispencer", "_popUpContent".
    static void Reflect(engine::TypeBuilder<AirDrop>& t);

    // The crate holds `configs` tokens: its dispenser's count, and the shared content's shown
    // description ("#" replaced by the count).
    void Init(int configs);
    // Lets the crate down to `targetPosition` over the descent's duration; once there, the
    // parachute shrinks away, the red trail plays and `moved` is called.
    void MoveTo(const engine::Vector3& targetPosition, std::function<void()> moved);
    // Lands a falling crate at once and opens it.
    void Open();
    void Destroy();

    bool IsOffered() const { return _offer.IsPending(); }
    bool IsOpened() const { return _isOpened; }
    engine::Event<> Emptied;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerBegin(engine::Collider& other) override;

private:
    void CheckLoaded();
    void OnWatched();
    void OnDeclined();
    void OnDispencerCompleted() { Emptied.Raise(); }
    void OnLanded();
    TokensDispencer& Dispencer() const;
    void SetOwnColliderEnabled(bool enabled);

    engine::Ref<engine::SceneObject> _parashute;
    std::vector<engine::Ref<engine::SceneObject>> _hidables;
    std::vector<engine::Ref<engine::SceneObject>> _walls;
    float _moveDuration = 3.0f;
    float _openDuration = 0.5f;
    engine::Ref<engine::ParticleSystem> _redTrailVfx;
    engine::Ref<TokensDispencer> _tokensDispencer;
    engine::Ref<RewardPopUpContent> _popUpContent;

    engine::Tween _moveTo;
    int _config = 0;
    std::function<void()> _moved;
    bool _isOpened = false;
    bool _isGoing = false;
    RewardPopUpRequest _offer{AirDropFirst};
};

} // namespace game
