/*
 * Passes the unit's moving state to the derived effect at a fixed interval. OnWake has to find the
 * Movement before OnEnable starts the routine, since an empty Ref would end Polling before its
 * first Apply.
 */
#include "game/world/MovementPoll.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Yielder.h"
#include "game/units/Movement.h"

namespace game {

void MovementPoll::OnWake() {
    _movement = GetComponentInParent<Movement>();
    if (!_movement)
        throw engine::InvalidOperationError(std::string(_typeName) + " on '" + GetSceneObject().Path() +
                                            "' has no Movement on its object or a parent");
}

void MovementPoll::OnEnable() {
    StartRoutine(Polling());
}

engine::Routine MovementPoll::Polling() {
    // A movement destroyed under the effect ends the poll where it stands.
    while (Movement* movement = _movement.Get()) {
        Apply(movement->IsMoving());
        // The movement may be destroyed during the wait, so the loop reads the Ref afresh
        // afterwards.
        co_await Yielder::WaitForSeconds(_period);
    }
}

} // namespace game
