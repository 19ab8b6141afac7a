#include "game/world/LoadChecks.h"

#include "engine/content/ContentError.h"
#include "engine/scene/SceneObject.h"

namespace game {

void FailLoadCheck(const engine::Component& part, const std::string& field, const std::string& reason) {
    throw engine::ContentError(part.TypeName() + " on '" + part.GetSceneObject().Path() + "'", field, reason);
}

} // namespace game
