#pragma once
// SkinsCheat: a button that makes the player own every skin of the catalogue beside common 0 (which
// the skin shop owns from its first opening): the ownership key of the eight pairs (0, 1), (0, 2),
// (1, 0), (1, 1), (1, 2), (2, 0), (2, 1), (2, 2) is written as 1, in this order, in one store
// transaction. Only ownership is written: the equipped pair stays as it is. A second press writes
// the same keys again.
#include <array>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "game/economy/SkinKeys.h"

namespace game {

class SkinsCheat : public engine::Component {
public:
    // The pairs the press owns, in the order they are written.
    static constexpr std::array<SkinId, 8> UnlockedSkins{
        {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}};

    // Content field: "_unlockSkinsButton" (required).
    static void Reflect(engine::TypeBuilder<SkinsCheat>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnUnlockClicked();

    engine::Ref<engine::Button> _unlockSkinsButton;
};

} // namespace game
