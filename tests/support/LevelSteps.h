#pragma once
// LevelSteps: the steps of a level as a player takes them on the real scene, for scenario tests
// that need to reach a moment of the level flow: a fresh game up to the start screen, the start
// button to play, the red army killed through its units' health, the flag captured by walking
// the commander to the flagpole and standing there, and the checkpoint opened the same way.
#include <string>

#include "engine/di/Container.h"
#include "engine/loop/Input.h"
#include "game/economy/MilitaryBase.h"
#include "game/ui/RateUsPopUp.h"
#include "game/units/ICommander.h"
#include "game/units/ITarget.h"
#include "game/units/RedArmySquad.h"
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

// The path of a part of the base of `segment`, for walk-to: "EnvironmentSpawner/Segment1/Base/Flagpole".
// From the first level change two segments are live and their bases' objects share names.
inline std::string BasePart(const game::GameEnvironment& segment, const std::string& part) {
    return segment.MilitaryBase().GetSceneObject().Path() + "/" + part;
}

// Walks the commander by joystick toward the current segment's helicopter phone until he is
// within 22.5 of it on the ground (its tutorial then has the arrow, as a new player meets the phone
// first), then back to where he stood, so the arrow is free for the level's own hints later; the
// reason on failure.
inline std::string MeetHelicopterPhone(GameHarness& game) {
    engine::SceneObject* phone = game.Scene().Find(CurrentSegment(game).GetSceneObject().Path() + "/HelicopterPhone");
    if (!phone) return "no helicopter phone in the current segment";
    engine::Transform& commander = game.Resolve<game::ICommander>().GetTransform();
    const auto walk = [&](const engine::Vector3& point, float distance) {
        const bool arrived = game.RunUntil(
            [&] {
                const engine::Vector3 to = point - commander.Position();
                if (glm::length(engine::Vector2(to.x, to.z)) < distance) return true;
                const engine::Vector3 d = glm::normalize(engine::Vector3(to.x, 0, to.z));
                engine::Input::SetGamepadStick({d.x, d.z});
                return false;
            },
            5);
        engine::Input::SetGamepadStick({0, 0});
        return arrived;
    };
    const engine::Vector3 from = commander.Position();
    if (!walk(phone->GetTransform().Position(), 22.5f)) return "he never came near the phone";
    game.RunFrames(1);
    if (!walk(from, 0.2f)) return "he never walked back from the phone";
    return {};
}

// Walks the commander into the skin shop of `segment`'s base, whose window opens and holds the
// screen as he walks in, and closes it again: he is left on the shop's stand point, inside its
// zone; the reason on failure.
inline std::string VisitSkinShop(GameHarness& game, const game::GameEnvironment& segment) {
    if (std::string why = game.WalkTo(BasePart(segment, "SkinShop")); !why.empty()) return why;
    return game.PressWhenUncovered("SkinShopCloseButton", 3);
}

// Kills every unit of the current segment's red army through its health and runs until the army
// has fallen; the reason on failure.
inline std::string DefeatArmy(GameHarness& game) {
    game::IRedArmy& army = CurrentSegment(game).RedArmy();
    for (game::RedArmySquad* squad : army.Squads())
        for (game::ITarget* unit : squad->GetAllTargets())
            if (unit->IsAlive()) unit->Damage(1e6f);
    return game.RunUntil([&] { return !army.HasAliveSquad(); }, 10) ? std::string() : "the army still stands";
}

// Walks the commander to the current segment's flagpole and stands there until the level is won
// and the cut-scene has led into the checkpoint wait; returns the won segment, or none.
inline game::GameEnvironment* CaptureFlagIntoCheckpoint(GameHarness& game) {
    game::GameEnvironment& won = CurrentSegment(game);
    if (std::string why = game.WalkTo(BasePart(won, "Flagpole")); !why.empty()) {
        ADD_FAILURE() << why;
        return nullptr;
    }
    return game.RunUntil([&] { return InState(game, "WaitCheckpointState"); }, 60) ? &won : nullptr;
}

// Defeats the current army, captures the flag and runs into the checkpoint wait; the won segment.
inline game::GameEnvironment* WinIntoCheckpoint(GameHarness& game) {
    if (!DefeatArmy(game).empty()) return nullptr;
    return CaptureFlagIntoCheckpoint(game);
}

// Walks the commander to the won base's checkpoint and stands there until its barrier has opened
// and play goes on; the reason on failure.
inline std::string OpenCheckpoint(GameHarness& game, game::GameEnvironment& won) {
    if (std::string why = game.WalkTo(BasePart(won, "Checkpoint")); !why.empty()) return why;
    return game.RunUntil([&] { return won.MilitaryBase().Checkpoint().IsBarrierOpened(); }, 10)
               ? std::string()
               : "the checkpoint did not open";
}

// After a tank destruction: the golden-tank offer the destruction opened (it holds the input) is
// answered by name with its decline, as a player who wants no golden tank answers it; the reason
// on failure.
inline std::string DeclineGoldenTank(GameHarness& game, double seconds = 2.0) {
    return game.PressWhenUncovered("RewardDeclineButton", seconds);
}

// After an opened checkpoint: a rate-us pop-up that shows (it holds the input) is answered "no";
// the reason on failure.
inline std::string DeclineRateUs(GameHarness& game) {
    game.RunSeconds(0.5); // a pop-up that does not show is gone by now; one that does has scaled in
    if (game.Scene().FindObjectsOfType<game::RateUsPopUp>().empty()) return {};
    if (std::string why = game.Click("RateUsNoButton"); !why.empty()) return why;
    game.RunSeconds(0.5);
    return {};
}

} // namespace testing_support
