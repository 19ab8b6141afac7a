#pragma once
// RequiredPart: the part a unit cannot work without, or NullReferenceError naming the unit's type,
// its object's path and the part ("AISoldier on 'RedArmy/Squad1/Place0' has no attack zone").
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

template <class T>
T& RequiredPart(const engine::Ref<T>& part, const engine::Component& owner, const char* ownerType, const char* what) {
    if (T* p = part.Get()) return *p;
    throw engine::NullReferenceError(std::string(ownerType) + " on '" + owner.GetSceneObject().Path() + "' has no " +
                                     what);
}

} // namespace game
