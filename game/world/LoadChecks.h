#pragma once
// The content checks of the segment parts: a part that cannot work as authored stops the content
// load with an error naming where it was read and which field is wrong.
#include <string>

#include "engine/scene/Component.h"

namespace game {

[[noreturn]] void FailLoadCheck(const engine::Component& part, const std::string& field,
                                const std::string& reason);

// Fails the load check with "the field is not set" unless `isSet`: for the references a part
// cannot work without.
void RequireSet(const engine::Component& part, bool isSet, const std::string& field);

// Fails the load check unless `part` sits on the object of `owner` or under it: for the parts
// that must go with their owner when its object is destroyed. `field` names the owner's field.
void RequireOnOrUnder(const engine::Component& part, const engine::Component& owner,
                      const std::string& field);
// The same for an object of the owner's tree (a body, a muzzle) that `field` of `owner` names.
void RequireOnOrUnder(const engine::SceneObject& part, const engine::Component& owner,
                      const std::string& field);

} // namespace game
