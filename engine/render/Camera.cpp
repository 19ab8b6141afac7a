#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/TypeBuilder.h"
#include "engine/loop/Input.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
} // namespace

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("FieldOfView", &Camera::FieldOfView, Between(1, 179))
        .Field("NearClip", &Camera::NearClip, Above(0))
        .Field("FarClip", &Camera::FarClip, Above(0))
        .Field("ClearColor", &Camera::ClearColor);
}

Ref<Camera> Camera::Main() {
    auto& cameras = Enabled();
    std::erase_if(cameras, [](const Ref<Camera>& c) { return !c; });
    for (auto& c : cameras)
        if (c->GetSceneObject().CompareTag("MainCamera")) return c;
    return cameras.empty() ? Ref<Camera>() : cameras.front();
}

void Camera::OnEnable() { Enabled().push_back(Ref<Camera>(this)); }

void Camera::OnDisable() {
    auto& cameras = Enabled();
    std::erase_if(cameras, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

int Camera::ScreenWidth() const { return Screen::Width(); }
int Camera::ScreenHeight() const { return Screen::Height(); }
float Camera::Aspect() const { return float(Screen::Width()) / float(Screen::Height()); }

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Rotation and position only: a scaled camera object does not distort the view. The z flip
    // turns our +z-forward frame into GL's -z-forward one.
    Matrix4 world = math::TRS(t.Position(), t.Rotation(), math::One);
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspective(FieldOfView * math::Deg2Rad, Aspect(), NearClip, FarClip);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector4 clip = ProjectionMatrix() * ViewMatrix() * Vector4(world, 1.0f);
    // clip.w is the depth along the forward; a point exactly in the camera plane would divide by
    // zero, so it is pushed a hair in front to give a large finite result.
    float w = clip.w;
    if (std::abs(w) < 1e-7f) w = 1e-7f;
    float x = (clip.x / w * 0.5f + 0.5f) * float(ScreenWidth());
    float y = (clip.y / w * 0.5f + 0.5f) * float(ScreenHeight());
    return {x, y, clip.w};
}

} // namespace engine
