#pragma once
// Required: a collaborator the scene must provide, checked when the scene is composed rather than
// skipped when play reaches it. A missing one stops the composition with an InvalidOperationError
// that names who needs it and what is missing:
//
//   "PlayerInstaller on 'Installers': field _commander is not set"
//   "PlayGameState: _tutorial.TutorialWindow is not set"
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// `who` needs `what` (a field, or the path through a collaborator to the part it hands out).
template <class T> T& Required(T* value, const std::string& who, const std::string& what) {
    if (!value) throw engine::InvalidOperationError(who + ": " + what + " is not set");
    return *value;
}

// A component's reference field set in the scene file (an installer's, for one).
template <class T> T& Required(const engine::Ref<T>& ref, const engine::Component& owner, const char* field) {
    return Required(ref.Get(), owner.TypeName() + " on '" + owner.GetSceneObject().Path() + "'",
                    std::string("field ") + field);
}

} // namespace game
