#pragma once
// SkinCard: the skin card a boss leaves where it fell. Init gives it its skin (category: the
// rarity, index: the index within it), shows the skin on its view and starts the view's shake.
//
// The commander picks it up by touching its zone, once: the zone goes off at the first contact,
// so the card makes one flight and is destroyed once. The pick-up stops the shake, writes the
// skin's ownership key as 1 (the skin is owned, not worn: nothing is equipped), and flies the card
// into the main camera: made the camera's child where it stands, it turns to (-90, 0, 0) and moves
// to (0, 0, 18) in the camera's frame in 0.5 s, turns on to (-90, 180, 0) in 0.8 s, then shrinks
// to nothing in 0.2 s while it moves to (10, 20, 16) in 0.5 s, and is destroyed 1 s after that
// move. A card for a skin already owned writes the same key again and flies all the same.
//
// The view and the zone's collider are parts of the card's own tree, required (checked when
// content loads).
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"

namespace engine {
class Collider;
}

namespace game {

class SkinCardContent;
class SkinCardView;

class SkinCard : public engine::Behaviour {
public:
    // Content fields: "_view", "_collider", "category", "index".
    static void Reflect(engine::TypeBuilder<SkinCard>& t);
    // The camera-frame poses of the flight (see the class comment).
    static constexpr float FlyInSeconds = 0.5f, TurnSeconds = 0.8f, ShrinkSeconds = 0.2f,
                           FlyOutSeconds = 0.5f, DestroyDelay = 1.0f;

    void Init(const SkinCardContent& model);
    SkinCardView& View() const;
    // Picked up: the zone has been touched by the commander.
    bool IsPickedUp() const { return _isPickedUp; }

    int category = 0;
    int index = 0;

protected:
    void OnTriggerBegin(engine::Collider& other) override;

private:
    void CheckLoaded();
    void PickUp();
    void FlyIntoCamera();
    void TurnInCamera();
    void FlyOut();
    engine::Routine DestroyLater();

    engine::Ref<SkinCardView> _view;
    engine::Ref<engine::Collider> _collider;
    bool _isPickedUp = false;
};

} // namespace game
