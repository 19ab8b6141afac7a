#pragma once
namespace engine {
class TypeRegistry;
// Registers the UI kit's components and enums with the content registry.
void RegisterUiTypes(TypeRegistry& registry);
} // namespace engine
