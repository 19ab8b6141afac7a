#pragma once
// Registration of the effects module's content types (ParticleSystem with its settings,
// LineRenderer, TrailRenderer and their enums) with a TypeRegistry.
namespace engine {

class TypeRegistry;
void RegisterFxTypes(TypeRegistry& registry);

} // namespace engine
