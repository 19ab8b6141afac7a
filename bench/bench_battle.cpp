// One frame of the full first segment in battle, headless: the real scene from content, real
// physics, the tank stopped and firing at the first squad while its soldiers chase, aim and fire
// back and the commander stands beside it, the follow camera keeping him in view and every unit's
// camera caretaker turning to it. The benchmark starts the game like a player (the consent pop-up,
// the start button, the camera's flight, the drive-in), waits for the first engagement, then times
// single frames of it; a fresh game is started whenever the squad has fallen, so every timed frame
// is a battle frame. BattleFrame_FullSegment starts from an upgrade record instead and times every
// frame until the segment's whole army has fallen. The drone's variant starts from a saved attack
// level of 9, so the tank's drone joins the battle; its frames are timed once the drone has flown
// at the squad and fired. The golden variant puts the golden outfit on the tank as the game starts
// (the developer's golden-tank start: the tank's own offer, its period at once) and times the same
// full-segment frames while the period runs, starting a fresh game when it ends.
// Aim: under 0.1 ms per frame, median (under 0.25 ms with the called helicopter fighting, and for
// the upgraded tank's full segment).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ContentScene.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/loop/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/ui/offers/GoldenTankOffer.h"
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

// What a battle starts from: the segment template's id saved in the record, the tank's upgrade
// record (none: level 0 everywhere), and whether it lasts until the whole army has fallen (else
// until the first squad has).
struct Setup {
    int Segment = 0;
    const char* TankUpgrades = nullptr;
    bool WholeArmy = false;
    bool Drone = false;  // wait until the attack line's drone has flown at the squad and fired
    bool Golden = false; // the golden outfit on from the start
};

class BattleGame {
public:
    explicit BattleGame(Setup setup) : _setup(setup), _content(IRONESCORT_BENCH_CONTENT_DIR) {
        engine::RegisterEngineTypes(_content.Registry());
        game::RegisterGameTypes(_content.Registry());
        engine::AppOptions options;
        options.Mode = engine::RunMode::Headless;
        options.DataDir = (std::filesystem::temp_directory_path() / "ironescort-bench-battle").string();
        std::filesystem::remove_all(options.DataDir);
        std::filesystem::create_directories(options.DataDir);
        engine::Prefs::Open(options.DataDir);
        if (setup.Segment != 0)
            engine::Prefs::SetString("EnvironmentData", "{\"Id\":" + std::to_string(setup.Segment) + "}");
        if (setup.TankUpgrades) engine::Prefs::SetString("TankUpgrades", setup.TankUpgrades);
        engine::Prefs::Close();
        options.Level = engine::LogLevel::Error;
        _app = std::make_unique<engine::Application>(options);
        _app->SetSceneFactory(_content.Factory());
        _app->LoadSceneNow("Main");
        // A fresh data dir: the consent pop-up first, then the start button.
        Press("ConsentAcceptButton");
        Press("StartGameButton");
        if (_setup.Golden) {
            Tank().ChangeDeathPositionUntilCheat();
            Tank().GoldenOffer()->CreateGoldenTank();
        }
        for (int i = 0; i < 60 * 60 && !FirstEngagement(); ++i)
            _app->StepFrame();
        if (!FirstEngagement()) throw std::runtime_error("bench_battle: the tank never met the first squad");
        if (!_setup.Drone) return;
        game::BlueArmyDrone* ally = Scene().FindObjectOfType<game::BlueArmyDrone>();
        if (!ally) throw std::runtime_error("bench_battle: no drone at attack level 9");
        for (int i = 0; i < 10 * 60 && Engaged() && !Attacking(*ally); ++i)
            _app->StepFrame();
        if (!Attacking(*ally)) throw std::runtime_error("bench_battle: the drone never attacked the squad");
    }

    void Frame() { _app->StepFrame(); }
    bool Engaged() {
        if (_setup.Golden && !Tank().GoldenOffer()->GoldenTankOfferActive()) return false;
        return _setup.WholeArmy ? ArmyStands() : FirstEngagement();
    }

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
    std::vector<game::RedArmySquad*> Squads() {
        return Resolve<game::IEnvironmentSpawner>().CurrentEnvironment()->RedArmy().Squads();
    }
    bool FirstEngagement() {
        return Tank().AttackZone().CurrentTarget() != nullptr && Squads().front()->IsAlive();
    }
    bool ArmyStands() {
        for (game::RedArmySquad* squad : Squads())
            if (squad->IsAlive()) return true;
        return false;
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

    Setup _setup;
    engine::ContentScene _content;
    std::unique_ptr<engine::Application> _app;
};

void Battle(benchmark::State& state, Setup setup) {
    auto game = std::make_unique<BattleGame>(setup);
    for (auto _ : state) {
        game->Frame();
        if (!game->Engaged()) {
            state.PauseTiming();
            game.reset();
            game = std::make_unique<BattleGame>(setup);
            state.ResumeTiming();
        }
    }
}
void BattleFrame_FirstSegment(benchmark::State& state) {
    Battle(state, {});
}
// The middle segment: soldiers, a BTR, a Hammer and a robot tank in battle, its mines, the units'
// markers, health bars and camera caretakers, and the off-screen indicator drawing their arrows.
// Towers, the bike and the boss stand in the other two segments.
void BattleFrame_VehicleSegment(benchmark::State& state) {
    Battle(state, {.Segment = 1});
}
// The first segment's whole army against the tank of the upgrade record armor 9, attack 6, speed 6:
// its plates, the level-9 skirts, the machine gun and the flamethrower firing by themselves, the
// smoking pipes and the turbine, the shield swallowing the squads' shots, every hit blink, the
// dead soldiers' bodies sinking; the drives between the squads are timed too.
void BattleFrame_FullSegment(benchmark::State& state) {
    Battle(state, {.TankUpgrades = R"({"ArmorLevel":9,"AttackLevel":6,"SpeedLevel":6})", .WholeArmy = true});
}
// The same full-segment frames with the golden outfit on: a second set of plates, the machine gun,
// flamethrower, turret and mortar it adds firing beside the upgrade's own, the spoiler, caterpillar
// and second turbine, two golden drones patrolling and attacking, every mesh in the golden coat.
void BattleFrame_FullSegment_Golden(benchmark::State& state) {
    Battle(state, {.TankUpgrades = R"({"ArmorLevel":9,"AttackLevel":6,"SpeedLevel":6})",
                   .WholeArmy = true,
                   .Golden = true});
}
// The first segment with the support helicopter called at its phone: frames while it hovers and
// fires at the red army along its route (its gun's shots from the pools, its rotors, its fuel
// indicator counting among the offer buttons), the tank and the army fighting on around it. The
// drone is left out: no attack level of 9 is saved.
void BattleFrame_CalledHelicopter(benchmark::State& state) {
    const auto start = [] {
        for (int attempt = 0; attempt < 5; ++attempt) {
            auto game = std::make_unique<BattleGame>(Setup{});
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
    Battle(state, {.TankUpgrades = R"({"ArmorLevel":0,"AttackLevel":9,"SpeedLevel":0})", .Drone = true});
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
BENCHMARK(BattleFrame_FullSegment)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BattleFrame_FullSegment_Golden)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BattleFrame_CalledHelicopter)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
