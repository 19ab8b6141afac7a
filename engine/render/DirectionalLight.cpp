/*
 * Binds the light's content fields to members with their allowed ranges, and gives the direction
 * of travel as a unit vector, taken from the transform or from a fixed default.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {

void DirectionalLight::Reflect(TypeBuilder<DirectionalLight>& t) {
    t.Field("Color", &DirectionalLight::LightColor)
        .Field("Intensity", &DirectionalLight::Intensity, AtLeast(0))
        .Field("Ambient", &DirectionalLight::Ambient)
        .Field("Shadows", &DirectionalLight::Shadows)
        .Field("ShadowDistance", &DirectionalLight::ShadowDistance, Above(0))
        .Field("ShadowStrength", &DirectionalLight::ShadowStrength, Between(0, 1));
}

Vector3 DirectionalLight::Direction() const { return math::Normalize(GetTransform().Forward()); }

// Mostly downward, leaning to -x and +z; the vector's length of about 1.14 is scaled to 1.
Vector3 DirectionalLight::DefaultDirection() { return math::Normalize(Vector3(-0.3f, -1.0f, 0.45f)); }

} // namespace engine
