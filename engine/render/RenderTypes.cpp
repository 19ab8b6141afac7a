/*
 * Makes the render module's enum, assets and components known to the type registry it is handed.
 */
#include "engine/render/RenderTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& r) {
    // Ties each enumerator to its text name. The table is written by hand, so a new PrimitiveType
    // needs a row here as well as in the enum.
    r.RegisterEnum<PrimitiveType>({{"None", PrimitiveType::None},
                                   {"Box", PrimitiveType::Box},
                                   {"Sphere", PrimitiveType::Sphere},
                                   {"Cylinder", PrimitiveType::Cylinder},
                                   {"Capsule", PrimitiveType::Capsule},
                                   {"Cone", PrimitiveType::Cone},
                                   {"Plane", PrimitiveType::Plane},
                                   {"Quad", PrimitiveType::Quad}});
    r.RegisterAsset<Mesh>("Mesh");
    r.RegisterAsset<Material>("Material");
    // MeshRenderer is also the base that SpriteRenderer's Reflect names, yet both are registered
    // as components of their own.
    r.RegisterComponent<MeshRenderer>();
    r.RegisterComponent<SpriteRenderer>();
    r.RegisterComponent<Camera>();
    r.RegisterComponent<DirectionalLight>();
}

} // namespace engine
