#pragma once
// Registers the navigation components with the content type registry.
namespace engine {

class TypeRegistry;
void RegisterNavTypes(TypeRegistry& registry);

} // namespace engine
