/*
 * Turns a broken authored reference into a ContentError that names the place and the field. Each
 * Require function tests one condition and hands a failure to FailLoadCheck, which builds the
 * message and throws, so code after a passed check can rely on it.
 */
#include "game/world/LoadChecks.h"

#include "engine/content/ContentError.h"
#include "engine/content/LoadCheck.h"
#include "engine/scene/SceneObject.h"

namespace game {

void FailLoadCheck(const engine::Component& part, const std::string& field, const std::string& reason) {
    // The loader tells where the part was read; outside a load only the object's path is known.
    const std::string who = part.TypeName() + " on '" + part.GetSceneObject().Path() + "'";
    if (engine::LoadCheckFile().empty()) throw engine::ContentError(who, field, reason);
    const std::string& at = engine::LoadCheckPath();
    // With the path "a.b" and the field "_vfx[0]" the error points at "a.b._vfx[0]"; an empty path
    // leaves the field alone, without a leading dot.
    throw engine::ContentError(engine::LoadCheckFile(), at.empty() ? field : at + "." + field,
                               reason + " (" + who + ")");
}

void RequireSet(const engine::Component& part, bool isSet, const std::string& field) {
    if (!isSet) FailLoadCheck(part, field, "the field is not set");
}

namespace {

// Climbs from the part through its parents. The part itself is compared first, so sharing the
// owner's object passes.
bool IsOnOrUnder(const engine::Transform& part, const engine::Transform& owner) {
    for (const engine::Transform* t = &part; t; t = t->Parent())
        if (t == &owner) return true;
    return false;
}

} // namespace

void RequireOnOrUnder(const engine::Component& part, const engine::Component& owner,
                      const std::string& field) {
    if (!IsOnOrUnder(part.GetTransform(), owner.GetTransform()))
        FailLoadCheck(
            part, field,
            "must sit on its owner's object or under it, so that it goes when its owner is destroyed");
}

void RequireOnOrUnder(const engine::SceneObject& part, const engine::Component& owner,
                      const std::string& field) {
    // FailLoadCheck takes a component, so the owner is the one reported here.
    if (!IsOnOrUnder(part.GetTransform(), owner.GetTransform()))
        FailLoadCheck(owner, field, "must be the owner's object or under it, so that it goes with its owner");
}

} // namespace game
