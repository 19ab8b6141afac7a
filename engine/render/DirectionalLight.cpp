#include "engine/render/DirectionalLight.h"

#include "engine/scene/Transform.h"

namespace engine {

Vector3 DirectionalLight::Direction() const { return math::Normalize(GetTransform().Forward()); }

Vector3 DirectionalLight::DefaultDirection() { return math::Normalize(Vector3(-0.3f, -1.0f, 0.45f)); }

} // namespace engine
