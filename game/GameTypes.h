#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// Registers every component and asset type the game's content may name.
void RegisterGameTypes(engine::TypeRegistry& registry);
} // namespace game
