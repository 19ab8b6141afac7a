#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// Registers every component and asset type the game's content may name.
void RegisterGameTypes(engine::TypeRegistry& registry);

// The unit families' own registrations, called by RegisterGameTypes.
void RegisterSoldierTypes(engine::TypeRegistry& registry);
void RegisterTankTypes(engine::TypeRegistry& registry);
void RegisterCommanderTypes(engine::TypeRegistry& registry);
// The screens' and their widgets' registrations, called by RegisterGameTypes.
void RegisterScreenTypes(engine::TypeRegistry& registry);
// The camera, the tutorial arrow, audio and haptics.
void RegisterWorldTypes(engine::TypeRegistry& registry);
// The economy's: tokens, their pool and stack, drops, dispensers and feedback.
void RegisterEconomyTypes(engine::TypeRegistry& registry);
// The air strike's offer, pop-up, rocket and blast.
void RegisterAirStrikeTypes(engine::TypeRegistry& registry);
// The developer tools: the developer mode, the cheats panel and its buttons, the frame-rate label.
void RegisterDevToolsTypes(engine::TypeRegistry& registry);
} // namespace game
