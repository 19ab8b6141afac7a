// One frame of the full first segment in battle, headless: the real scene from content, real
// physics, the tank stopped and firing at the first squad while its soldiers chase, aim and fire
// back and the commander stands beside it, the follow camera keeping him in view and every unit's
// camera caretaker turning to it. The benchmark starts the game like a player (the consent pop-up,
// the start button, the camera's flight, the drive-in), waits for the first engagement, then times
// single frames of it; a fresh game is started whenever the squad has fallen, so every timed frame
// is a battle frame.
// Aim: under 0.1 ms per frame, median (under 0.25 ms with the called helicopter fighting). The
// drone's variant starts from a saved attack level of 9, so the tank's drone joins the battle; its
// frames are timed once the drone has flown at the squad and fired.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/ContentScene.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/loop/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/units/AttackZone.h"
#include "game/units/BlueArmyDrone.h"
#include "game/units/BlueArmyHelicopter.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/DroneAttackState.h"
#include "game/units/ICommander.h"
#include "game/units/RedArmySquad.h"
#include "game/world/EnvironmentSpawner.h"
#include "game/world/GameEnvironment.h"

#ifndef IRONESCORT_BENCH_CONTENT_DIR
#define IRONESCORT_BENCH_CONTENT_DIR "content"
#endif

namespace {

class BattleGame {
public:
    // The battle of the segment template `segment` (its id saved in the record before start-up),
    // with the attack line's drone when `drone`.
    explicit BattleGame(int segment = 0, bool drone = false) : _content(IRONESCORT_BENCH_CONTENT_DIR) {
        engine::RegisterEngineTypes(_content.Registry());
        game::RegisterGameTypes(_content.Registry());
        engine::AppOptions options;
        options.Mode = engine::RunMode::Headless;
        options.DataDir = (std::filesystem::temp_directory_path() / "ironescort-bench-battle").string();
        std::filesystem::remove_all(options.DataDir);
        std::filesystem::create_directories(options.DataDir);
        engine::Prefs::Open(options.DataDir);
        if (segment != 0)
            engine::Prefs::SetString("EnvironmentData", "{\"Id\":" + std::to_string(segment) + "}");
        if (drone)
            engine::Prefs::SetString("TankUpgrades", R"({"ArmorLevel":0,"AttackLevel":9,"SpeedLevel":0})");
        engine::Prefs::Close();
        options.Level = engine::LogLevel::Error;
        _app = std::make_unique<engine::Application>(options);
        _app->SetSceneFactory(_content.Factory());
        _app->LoadSceneNow("Main");
        // A fresh data dir: the consent pop-up first, then the start button.
        Press("ConsentAcceptButton");
        Press("StartGameButton");
        for (int i = 0; i < 60 * 60 && !Engaged(); ++i)
            _app->StepFrame();
        if (!Engaged()) throw std::runtime_error("bench_battle: the tank never met the first squad");
        if (!drone) return;
        game::BlueArmyDrone* ally = Scene().FindObjectOfType<game::BlueArmyDrone>();
        if (!ally) throw std::runtime_error("bench_battle: no drone at attack level 9");
        for (int i = 0; i < 10 * 60 && Engaged() && !Attacking(*ally); ++i)
            _app->StepFrame();
        if (!Attacking(*ally)) throw std::runtime_error("bench_battle: the drone never attacked the squad");
    }

    void Frame() { _app->StepFrame(); }
    bool Engaged() { return Tank().AttackZone().CurrentTarget() != nullptr && FirstSquad().IsAlive(); }

    // Walks the commander into the first segment's helicopter phone by joystick and keeps him
    // there until the helicopter is called, then runs until it fights; false when it never does.
    bool CallHelicopter() {
        engine::SceneObject* phone =
            Scene().Find(Resolve<game::IEnvironmentSpawner>().CurrentEnvironment()->GetSceneObject().Path() +
                         "/HelicopterPhone");
        if (!phone) throw std::runtime_error("bench_battle: no helicopter phone in the first segment");
        const engine::Vector3 at = phone->GetTransform().Position();
        for (int i = 0; i < 60 * 30 && !Helicopter(); ++i) {
            const engine::Vector3 to = at - Resolve<game::ICommander>().GetTransform().Position();
            const float d = glm::length(engine::Vector2(to.x, to.z));
            engine::Input::SetGamepadStick(d < 0.5f ? engine::Vector2(0, 0)
                                                    : engine::Vector2(to.x, to.z) / d);
            _app->StepFrame();
        }
        engine::Input::SetGamepadStick({0, 0});
        for (int i = 0; i < 60 * 30 && Helicopter() && !HelicopterFights(); ++i)
            _app->StepFrame();
        return HelicopterFights();
    }
    // The called helicopter has a live target in its zone while its fuel lasts.
    bool HelicopterFights() {
        game::BlueArmyHelicopter* helicopter = Helicopter();
        if (!helicopter || !helicopter->IsAlive()) return false;
        game::ITarget* target =
            helicopter->GetSceneObject().GetComponent<game::AttackZone>()->CurrentTarget();
        return target && target->IsAlive();
    }

private:
    static bool Attacking(const game::BlueArmyDrone& drone) {
        return dynamic_cast<game::DroneAttackState*>(drone.CurrentState()) != nullptr;
    }
    game::BlueArmyHelicopter* Helicopter() { return Scene().FindObjectOfType<game::BlueArmyHelicopter>(); }
    engine::Scene& Scene() { return *_app->CurrentScene(); }
    template <class T> T& Resolve() { return Scene().GetSystem<engine::di::Container>()->Resolve<T>(); }
    game::BlueArmyTank& Tank() { return Resolve<game::BlueArmyTank>(); }
    game::RedArmySquad& FirstSquad() {
        return *Resolve<game::IEnvironmentSpawner>().CurrentEnvironment()->RedArmy().Squads().front();
    }
    // Presses the button once a player could (what covers it, such as the loading screen, has
    // gone), running frames for at most 10 s of them.
    void Press(const std::string& name) {
        std::string why = "no button named '" + name + "'";
        for (int i = 0; i < 600; ++i, _app->StepFrame()) {
            engine::SceneObject* object = Scene().FindByName(name);
            engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
            if (!button) continue;
            auto& events = Scene().EnsureSystem<engine::EventSystem>();
            why.clear();
            if (events.CanClick(*button, why) && events.Click(*button, why)) return;
        }
        throw std::runtime_error("bench_battle: cannot press " + name + ": " + why);
    }

    engine::ContentScene _content;
    std::unique_ptr<engine::Application> _app;
};

void Battle(benchmark::State& state, int segment, bool drone = false) {
    auto game = std::make_unique<BattleGame>(segment, drone);
    for (auto _ : state) {
        game->Frame();
        if (!game->Engaged()) {
            state.PauseTiming();
            game.reset();
            game = std::make_unique<BattleGame>(segment, drone);
            state.ResumeTiming();
        }
    }
}
void BattleFrame_FirstSegment(benchmark::State& state) {
    Battle(state, 0);
}
// The middle segment: soldiers, a BTR, a Hammer and a robot tank in battle, its mines, the units'
// markers, health bars and camera caretakers, and the off-screen indicator drawing their arrows.
// Towers, the bike and the boss stand in the other two segments.
void BattleFrame_VehicleSegment(benchmark::State& state) {
    Battle(state, 1);
}
// The first segment with the support helicopter called at its phone: frames while it hovers and
// fires at the red army along its route (its gun's shots from the pools, its rotors, its fuel
// indicator counting among the offer buttons), the tank and the army fighting on around it. The
// drone is left out: no attack level of 9 is saved.
void BattleFrame_CalledHelicopter(benchmark::State& state) {
    const auto start = [] {
        for (int attempt = 0; attempt < 5; ++attempt) {
            auto game = std::make_unique<BattleGame>(0);
            if (game->CallHelicopter()) return game;
        }
        throw std::runtime_error("bench_battle: the called helicopter never met the red army");
    };
    auto game = start();
    for (auto _ : state) {
        game->Frame();
        if (!game->HelicopterFights()) {
            state.PauseTiming();
            game.reset();
            game = start();
            state.ResumeTiming();
        }
    }
}
// The first segment's battle with the drone of the attack line's level 9 flying at the squad and
// firing beside the tank (its state machine, its flight and turns, its gun's shots and flashes
// from the pools).
void BattleFrame_FirstSegment_Drone(benchmark::State& state) {
    Battle(state, 0, true);
}
BENCHMARK(BattleFrame_FirstSegment)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BattleFrame_FirstSegment_Drone)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BattleFrame_VehicleSegment)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BattleFrame_CalledHelicopter)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
