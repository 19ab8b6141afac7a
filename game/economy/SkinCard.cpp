/*
 * Carries a card from its first touch by the commander to its destruction. The touch leads to
 * PickUp, which records ownership and starts a flight whose phases are chained through tween
 * completions, the last one starting a delayed destroy. Init has to come before the touch, since
 * category and index form the key that is written.
 */
#include "game/economy/SkinCard.h"

#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/Yielder.h"
#include "game/economy/SkinCardContent.h"
#include "game/economy/SkinCardView.h"
#include "game/economy/SkinKeys.h"
#include "game/units/ICommander.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

namespace tween = engine::tween;

void SkinCard::Reflect(engine::TypeBuilder<SkinCard>& t) {
    t.Field("_view", &SkinCard::_view)
        .Field("_collider", &SkinCard::_collider)
        .Field("category", &SkinCard::category)
        .Field("index", &SkinCard::index)
        .OnLoaded(&SkinCard::CheckLoaded);
}

void SkinCard::CheckLoaded() {
    RequireSet(*this, bool(_view), "_view");
    RequireSet(*this, bool(_collider), "_collider");
    if (_view) RequireOnOrUnder(*_view, *this, "_view");
    // Trigger reports reach the components of the collider's own object.
    if (_collider && &_collider->GetSceneObject() != &GetSceneObject())
        FailLoadCheck(*this, "_collider",
                      "must sit on the card's own object, whose components hear its touches");
}

SkinCardView& SkinCard::View() const {
    return RequiredPart(_view, *this, "SkinCard", "_view");
}

// The rarity is kept as an int because the ownership key is built from two ints: category 1 and
// index 3 give "Item_1_3".
void SkinCard::Init(const SkinCardContent& model) {
    View().Init(model);
    category = int(model.RareType());
    index = model.index();
    View().StartShake();
}

void SkinCard::OnTriggerBegin(engine::Collider& other) {
    // The flag is never reset, so later contacts end here; things without an ICommander are
    // ignored.
    if (_isPickedUp || !other.GetSceneObject().GetComponent<ICommander>()) return;
    PickUp();
}

void SkinCard::PickUp() {
    _isPickedUp = true;
    RequiredPart(_collider, *this, "SkinCard", "_collider").SetEnabled(false);
    View().StopShake();
    // Written before the flight starts, so the skin is owned even if the card never finishes it.
    SkinKeys::SetOwned(category, index);
    FlyIntoCamera();
}

// The flight's phases, each begun when the one before has ended.
void SkinCard::FlyIntoCamera() {
    engine::Transform& t = GetTransform();
    // Without a camera (a scene that draws nothing) the card flies in its own parent's frame.
    if (engine::Camera* camera = engine::Camera::Main().Get()) t.SetParent(&camera->GetTransform(), true);
    tween::LocalRotate(t, engine::Vector3(-90, 0, 0), FlyInSeconds);
    // The turn and the move take the same time, and only the move carries the next phase, so that
    // phase begins once.
    tween::MoveLocal(t, engine::Vector3(0, 0, 18), FlyInSeconds).OnComplete([this] { TurnInCamera(); });
}

void SkinCard::TurnInCamera() {
    tween::LocalRotate(GetTransform(), engine::Vector3(-90, 180, 0), TurnSeconds).OnComplete([this] {
        FlyOut();
    });
}

// The card has shrunk away after 0.2 s, but the move runs for 0.5 s and so is the one that leads
// on to the destroy.
void SkinCard::FlyOut() {
    engine::Transform& t = GetTransform();
    tween::Scale(t, 0.0f, ShrinkSeconds);
    tween::MoveLocal(t, engine::Vector3(10, 20, 16), FlyOutSeconds).OnComplete([this] {
        StartRoutine(DestroyLater());
    });
}

// The destroy comes about 2.8 s after the touch: 0.5 in, 0.8 turning, 0.5 out and this 1.0.
engine::Routine SkinCard::DestroyLater() {
    co_await Yielder::WaitForSeconds(DestroyDelay);
    engine::Destroy(GetSceneObject());
}

} // namespace game
