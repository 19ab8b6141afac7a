#pragma once
// Registers the physics components and enums with the content type registry (call once at
// start-up, and in tests that load content with physics in it).
namespace engine {

class TypeRegistry;
void RegisterPhysicsTypes(TypeRegistry& registry);

} // namespace engine
