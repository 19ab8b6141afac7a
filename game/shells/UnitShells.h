#pragma once
// Stand-ins for the units until they are built: the drive-in and the background music player.
// Each keeps only what the level flow needs.
#include <functional>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IInputService.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/ITokensStack.h"
#include "game/shells/IndicatorShells.h"
#include "game/units/ICommander.h"
#include "game/units/Health.h"

namespace game {

class BlueArmyStarter : public engine::Behaviour, public IBlueArmyStarter {
public:
    using Contracts = engine::di::Contracts<IBlueArmyStarter>;
    static void Reflect(engine::TypeBuilder<BlueArmyStarter>&) {}
    // Calls back on the next frame.
    void StartMovement(std::function<void()> started) override;
};

class AudioPlayer : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AudioPlayer>&) {}
    void Play() { IsPlaying = true; }
    void Pause() { IsPlaying = false; }
    bool IsPlaying = false;
};

} // namespace game
