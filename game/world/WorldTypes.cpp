/*
 * Registers the world components with the engine's type registry, grouped by what they serve.
 * Components that refer to one another, such as a turbine and its fan's Rotator, each have their
 * own entry.
 */
#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/world/AttackHaptic.h"
#include "game/world/Barrier.h"
#include "game/world/Checkpoint.h"
#include "game/world/ExitBarrier.h"
#include "game/world/Flag.h"
#include "game/world/Flagpole.h"
#include "game/world/FlagpoleProgressBar.h"
#include "game/world/AudioPlayer.h"
#include "game/world/BackGroundMusic.h"
#include "game/world/CameraShaker.h"
#include "game/world/CameraTarget.h"
#include "game/world/CaretakerInCamera.h"
#include "game/world/CommanderVFX.h"
#include "game/world/DamageBlinkEffect.h"
#include "game/world/ExhaustPipe.h"
#include "game/world/Explosion.h"
#include "game/world/Flasher.h"
#include "game/world/HelicopterTutorial.h"
#include "game/world/MainCamera.h"
#include "game/world/MasterListener.h"
#include "game/world/MaterialChanger.h"
#include "game/world/ObjectDestroyEffect.h"
#include "game/world/RagdollBody.h"
#include "game/world/RightHandContainer.h"
#include "game/world/Rotator.h"
#include "game/world/Shaker.h"
#include "game/world/SoldierDestroyEffect.h"
#include "game/world/TreatmentEffect.h"
#include "game/world/Turbine.h"
#include "game/world/TutorialArrow.h"
#include "game/world/TutorialService.h"

namespace game {

// A new component of this group needs its include above and a line here. The list does not cover
// the whole directory: Waypath and UpgradeTankTrigger, for example, are not on it, and
// SoundSettings is a plain record inside a component, so it does not belong here.
void RegisterWorldTypes(engine::TypeRegistry& r) {
    // Camera.
    r.RegisterComponent<MainCamera>();
    r.RegisterComponent<CameraShaker>();
    r.RegisterComponent<CameraTarget>();
    r.RegisterComponent<CaretakerInCamera>();
    // Tutorial.
    r.RegisterComponent<TutorialService>();
    // TutorialService points to this type through its _tutorialArrow field.
    r.RegisterComponent<TutorialArrow>();
    r.RegisterComponent<HelicopterTutorial>();
    // Audio and haptics.
    r.RegisterComponent<AudioPlayer>();
    r.RegisterComponent<MasterListener>();
    r.RegisterComponent<AttackHaptic>();
    r.RegisterComponent<BackGroundMusic>();
    r.RegisterComponent<RightHandContainer>();
    // World effects.
    r.RegisterComponent<Rotator>();
    r.RegisterComponent<DamageBlinkEffect>();
    r.RegisterComponent<ExhaustPipe>();
    // Only the concrete class is entered; its base MovementPoll, which leaves the reaction to
    // Apply, has no line of its own here.
    r.RegisterComponent<Turbine>();
    r.RegisterComponent<Explosion>();
    r.RegisterComponent<ObjectDestroyEffect>();
    // As with Turbine, the base class, here TimedComponent, is not entered beside it.
    r.RegisterComponent<SoldierDestroyEffect>();
    r.RegisterComponent<CommanderVFX>();
    r.RegisterComponent<TreatmentEffect>();
    r.RegisterComponent<MaterialChanger>();
    r.RegisterComponent<Shaker>();
    r.RegisterComponent<RagdollBody>();
    // The military base's gates.
    r.RegisterComponent<Barrier>();
    r.RegisterComponent<ExitBarrier>();
    r.RegisterComponent<Checkpoint>();
    r.RegisterComponent<Flagpole>();
    r.RegisterComponent<Flag>();
    r.RegisterComponent<FlagpoleProgressBar>();
    r.RegisterComponent<Flasher>();
}

} // namespace game
