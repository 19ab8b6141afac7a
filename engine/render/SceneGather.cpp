/*
 * Turns a scene into the flat lists that a frame draws. The view is gathered first, because the
 * effects need the camera's axes and the mesh instances need its position and direction for their
 * depth. Lights and meshes are gathered even without a camera.
 */
#include "engine/render/SceneGather.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FxGather.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

Ref<Camera> GatherView(RenderQueue& queue) {
    Ref<Camera> camera = Camera::Main();
    // Reset before the camera check, so a frame without one keeps nothing of the previous view and
    // HasCamera stays false.
    queue.View = RenderView{};
    if (!camera) return camera;
    queue.View.HasCamera = true;
    queue.View.View = camera->ViewMatrix();
    queue.View.Projection = camera->ProjectionMatrix();
    queue.View.CameraPosition = camera->GetTransform().Position();
    queue.View.CameraForward = math::Normalize(camera->GetTransform().Forward());
    queue.View.ClearColor = camera->ClearColor;
    return camera;
}

void GatherLight(const Scene& scene, RenderQueue& queue) {
    LightSetup& l = queue.Light;
    l = LightSetup{};
    // Only the colours come from this default light; without an enabled light, intensity and
    // shadow settings stay at LightSetup's defaults.
    DirectionalLight defaults;
    l.Direction = DirectionalLight::DefaultDirection();
    l.LightColor = defaults.LightColor;
    l.Ambient = defaults.Ambient;
    for (DirectionalLight* light : scene.FindObjectsOfType<DirectionalLight>()) {
        if (!light->IsEnabled()) continue;
        l.Direction = light->Direction();
        l.LightColor = light->LightColor;
        l.Intensity = light->Intensity;
        l.Ambient = light->Ambient;
        l.Shadows = light->Shadows;
        l.ShadowDistance = light->ShadowDistance;
        l.ShadowStrength = light->ShadowStrength;
        // The first enabled light wins; later ones are ignored.
        return;
    }
}

} // namespace

void GatherScene(const Scene& scene, RenderQueue& queue) {
    queue.Clear();
    Ref<Camera> camera = GatherView(queue);
    GatherLight(scene, queue);
    if (camera) GatherEffects(scene, camera->GetTransform().Right(), camera->GetTransform().Up(), queue);
    for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
        const Mesh* mesh = r->GetMesh();
        if (!r->IsEnabled() || !mesh) continue;
        const Matrix4& model = r->GetTransform().LocalToWorld();
        Vector3 position(model[3]);
        // Distance along the view direction to the object's origin, shared by its sub-meshes: from
        // a camera at z = -10 looking along +z, an object at z = 5 gets 15. Behind the camera it
        // is negative.
        float depth = glm::dot(position - queue.View.CameraPosition, queue.View.CameraForward);
        const auto& subMeshes = mesh->SubMeshes();
        for (size_t i = 0; i < subMeshes.size(); ++i) {
            const Material& m = r->MaterialForSlot(i);
            // Transparent materials cast no shadow, whatever the renderer says. Matrix and colours
            // are copied, but the mesh is a plain pointer and must outlive the queue's use.
            MeshInstance inst{mesh, uint32_t(i), model, m.BaseColor, m.Emission, m.Lit,
                              r->CastShadows && !m.IsTransparent(), r->ReceiveShadows, depth};
            (m.IsTransparent() ? queue.Transparent : queue.Opaque).push_back(inst);
        }
    }
}

} // namespace engine
