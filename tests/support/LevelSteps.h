#pragma once
// LevelSteps: the steps of a level as a player takes them on the real scene, for scenario tests
// that need to reach a moment of the level flow: a fresh game up to the start screen, the start
// button to play, and a level won through the flagpole up to the checkpoint wait (the flagpole and
// checkpoint are still raised by their hooks).
#include <string>

#include "engine/di/Container.h"
#include "game/shells/WorldParts.h"
#include "game/world/GameEnvironment.h"
#include "game/world/IEnvironmentSpawner.h"
#include "tests/support/GameHarness.h"

namespace testing_support {

inline bool InState(GameHarness& game, const std::string& state) {
    return !game.States().empty() && game.States().back() == state;
}

// Loads the scene, accepts the consent pop-up (when it comes) and runs to the start screen; the
// reason on failure.
inline std::string ReachStartScreen(GameHarness& game, bool fresh = true) {
    game.Load();
    if (fresh)
        if (std::string why = game.AcceptConsent(); !why.empty()) return why;
    if (!game.RunUntil([&] { return InState(game, "WaitStartGameState"); }, 5)) return "no start screen";
    return {};
}

// Presses the start button once the loading screen has gone and runs through the drive-in into
// play.
inline std::string StartPlaying(GameHarness& game) {
    if (std::string why = game.PressWhenUncovered("StartGameButton"); !why.empty()) return why;
    return game.RunUntil([&] { return InState(game, "PlayGameState"); }, 10) ? std::string()
                                                                             : "play never began";
}

inline game::GameEnvironment& CurrentSegment(GameHarness& game) {
    return *game.Resolve<game::IEnvironmentSpawner>().CurrentEnvironment();
}

// Raises the current segment's flag and runs through the cut-scene into the checkpoint wait;
// returns the won segment (its checkpoint's barrier opens the next level).
inline game::GameEnvironment* WinIntoCheckpoint(GameHarness& game) {
    game::GameEnvironment& won = CurrentSegment(game);
    won.MilitaryBase().Flagpole().RaiseFlag();
    return game.RunUntil([&] { return InState(game, "WaitCheckpointState"); }, 60) ? &won : nullptr;
}

} // namespace testing_support
