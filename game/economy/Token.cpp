/*
 * Switches a token between takeable and taken and sends it home to its pool. The take flag and the
 * pick-up collider change together in Take and Drop, so CanTake and touch agree once either has
 * run. Show and Hide change the object's active state alone and leave takeability as it was.
 */
#include "game/economy/Token.h"

#include "engine/core/Errors.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/TokensObjectPool.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void Token::Reflect(engine::TypeBuilder<Token>& t) {
    t.Field("_height", &Token::_height, engine::AtLeast(0))
        .Field("_collider", &Token::_collider)
        .Field("_tokenType", &Token::_tokenType)
        .Field("_resourceType", &Token::_resourceType)
        .Field("_canTake", &Token::_canTake)
        .OnLoaded(&Token::ValidateLoaded);
}

void Token::ValidateLoaded() {
    RequireSet(*this, bool(_collider), "_collider");
}

void Token::SetColliderEnabled(bool enabled) {
    RequiredPart(_collider, *this, "Token", "pick-up collider").SetEnabled(enabled);
}

void Token::Take() {
    _canTake = false;
    SetColliderEnabled(false);
}

void Token::Drop() {
    _canTake = true;
    SetColliderEnabled(true);
}

void Token::BackToPool() {
    TokensObjectPool* pool = TokensObjectPool::Container();
    if (!pool)
        throw engine::InvalidOperationError("Token on '" + GetSceneObject().Path() +
                                            "': the scene has no TokensObjectPool to go back to");
    pool->BackPool(*this);
    // Undoes an earlier Take. BackPool has switched the object off by now, so the collider comes
    // back on without the token lying free.
    Drop();
}

void Token::Show() {
    GetSceneObject().SetActive(true);
}

void Token::Hide() {
    GetSceneObject().SetActive(false);
}

} // namespace game
