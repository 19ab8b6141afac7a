#pragma once
// The render module's content types: the Mesh and Material assets, the MeshRenderer, Camera and
// DirectionalLight components, and the PrimitiveType names ("None", "Box", "Sphere", "Cylinder",
// "Capsule", "Cone", "Plane", "Quad"). Called by the application and by tests.
namespace engine {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

} // namespace engine
