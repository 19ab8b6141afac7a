#pragma once
// Stand-in for what the commander wears until skins are built: his skin.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace game {

// The commander's skin meshes.
class CommanderSkin : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CommanderSkin>&) {}
};

} // namespace game
