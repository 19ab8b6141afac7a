#pragma once
// Registration of the animation module's content types (the Animator component, the
// AnimatorController asset and their enums) with a TypeRegistry.
namespace engine {

class TypeRegistry;
void RegisterAnimTypes(TypeRegistry& registry);

} // namespace engine
