#pragma once
// StackAudio: the token stack's two sounds. The pick-up sound's pitch rises by 0.05 with each
// pick-up that follows the last within the reset delay, while it is below its cap (so the last
// step may pass the cap by less than 0.05); after the delay without a pick-up the pitch is 1
// again, and the next pick-up, as every one but the scene's first, plays a step above it. The
// spend sound plays at a random pitch between 0.95 and 1.06. Each pitch is written to its mixer's
// exposed parameter ("AddToStackPitch", "RemoveFromStackPitch") even while audio is off; only the
// sounds are dropped then. The waits run on game time. Called by StackHaptics.
#include "engine/content/TypeBuilder.h"
#include "engine/loop/Routine.h"
#include "game/world/BaseAudio.h"
#include "game/world/SoundSettings.h"

namespace game {

class StackAudio : public BaseAudio {
public:
    static constexpr const char* AddToStackPitch = "AddToStackPitch";
    static constexpr const char* RemoveFromStackPitch = "RemoveFromStackPitch";

    // Content fields: the base's "_audioSource", then "_delayBeforeResetPitch",
    // "_maxAddToStackPitch", "_addToStackSound", "_removeFromStackSound". A sound's mixer must
    // expose its parameter (checked when content loads).
    static void Reflect(engine::TypeBuilder<StackAudio>& t);

    void PlayAddToStackSound();
    void PlayRemoveFromStackSound();

private:
    void CheckLoaded();
    engine::Routine ResetPitch();

    float _delayBeforeResetPitch = 2;
    float _maxAddToStackPitch = 1.5f;
    ZorvikGames::Settings::SoundSettings _addToStackSound;
    ZorvikGames::Settings::SoundSettings _removeFromStackSound;
    float _addToStackPitch = 1;
    engine::RoutineHandle _resetPitchCoroutine;
};

} // namespace game
