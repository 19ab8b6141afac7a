#pragma once
// DirectionalLight: the scene's sun. It shines along its object's forward (+z of the transform)
// with a colour and intensity, adds an ambient colour to every lit surface, and casts shadows
// onto everything within ShadowDistance of the point the main camera looks at on the ground
// (y = 0). The first enabled light in the scene is used; with none, the renderer lights the scene
// from above and in front at intensity 1 with the same default ambient.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T> class TypeBuilder;

// Content fields: "Color", "Intensity", "Ambient", "Shadows", "ShadowDistance", "ShadowStrength".
class DirectionalLight : public Component {
public:
    static void Reflect(TypeBuilder<DirectionalLight>& t);

    Color LightColor{1.0f, 0.96f, 0.9f, 1.0f};
    float Intensity = 1.0f;
    Color Ambient{0.38f, 0.40f, 0.45f, 1.0f};
    bool Shadows = true;
    // Half the side of the square around the camera's ground point that receives shadows, in
    // world units.
    float ShadowDistance = 40.0f;
    // Darkness of a fully shadowed surface's direct light: 0 removes none, 1 removes all.
    float ShadowStrength = 0.85f;

    // The direction light travels in, in world space (unit length).
    Vector3 Direction() const;
    // The direction of the default sun used when a scene has no light.
    static Vector3 DefaultDirection();
};

} // namespace engine
