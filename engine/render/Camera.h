#pragma once
// Camera: a perspective view from its object's transform (looking along the transform's forward,
// +z, with its up as up) onto the whole screen.
//
// Screen coordinates are pixels with the origin at the bottom-left corner, y up, over the size
// Screen reports (the window's drawable size; 540×960 headless). WorldToScreenPoint needs no GL
// context, so projection works the same in every run mode.
//
// The main camera is the first enabled camera (in the order they were enabled) whose object is
// tagged "MainCamera", else the first enabled camera; none when no camera is enabled.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T> class TypeBuilder;

// Content fields: "FieldOfView", "NearClip", "FarClip", "ClearColor".
class Camera : public Component {
public:
    static void Reflect(TypeBuilder<Camera>& t);

    // Vertical field of view in degrees.
    float FieldOfView = 60.0f;
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    Color ClearColor{0.19f, 0.30f, 0.47f, 1.0f};

    static Ref<Camera> Main();

    // x and y in pixels from the bottom-left corner; z the distance in world units in front of
    // the camera along its forward. A point behind the camera (z < 0) goes through the same
    // perspective divide, so its x and y come out mirrored through the screen centre; callers
    // that place edge arrows rely on that.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Pixel size of the screen the camera draws to.
    int ScreenWidth() const;
    int ScreenHeight() const;
    float Aspect() const;

    // World to the GL view space (right-handed, looking down -z).
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
