// Tokens on the real scene headless, played like a player: the first squad's soldiers drop their
// tokens where they fall, the commander walks over them by joystick and each lands on his column
// (count, column height and label follow), and the squad shows its interstitial once, when its
// last token is taken; a large record restores a full column with the rest counted and no tap
// in the first 5 s, from the pool's own tokens; and a won level saves exactly the carried count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/di/Container.h"
#include "engine/loop/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "game/economy/MilitaryBase.h"
#include "game/economy/TokensObjectPool.h"
#include "game/economy/TokensStack.h"
#include "game/ui/ValueFormatter.h"
#include "game/units/AttackZone.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Commander.h"
#include "game/units/RedArmy.h"
#include "game/units/RedArmySquad.h"
#include "game/world/EnvironmentSpawner.h"
#include "game/world/GameEnvironment.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using engine::Vector3;
using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {

struct Tokens : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    void Boot(const std::string& name, const std::string& record = "") {
        engine::Input::Reset();
        engine::platform::Haptics::Reset();
        const std::string dir = record.empty() ? FreshDataDir(name)
                                               : testing_support::FreshDataDirWith(name, "Commander", record);
        game = std::make_unique<GameHarness>(dir);
        game->Load();
        ASSERT_EQ(game->AcceptConsent(), "");
    }
    // The squad's interstitials shown so far (the ads fill: each ask that finds one ready shows it).
    int SquadAds() {
        return int(testing_support::AnalyticsLines(game->DataDir(),
                                                   "video_ads_available ad_type=interstitial.squad.dead "
                                                   "placement=squad_destroyed result=success")
                       .size());
    }
    void Play() {
        ASSERT_EQ(game->PressWhenUncovered("StartGameButton"), "");
        ASSERT_TRUE(game->RunUntil([&] { return game->States().back() == "PlayGameState"; }, 10));
    }
    void TearDown() override { engine::Input::Reset(); }

    game::Commander& Commander() { return static_cast<game::Commander&>(game->Resolve<game::ICommander>()); }
    game::TokensStack& Stack() { return Commander().Stack(); }
    game::BlueArmyTank& Tank() { return game->Resolve<game::BlueArmyTank>(); }
    game::GameEnvironment& Segment() {
        return *game->Resolve<game::IEnvironmentSpawner>().CurrentEnvironment();
    }
    Vector3 Position() { return Commander().GetTransform().Position(); }
    std::string Label() {
        return game->Scene()
            .Find("Canvas/PlayWindow/TokensCounter/Count")
            ->GetComponent<engine::Text>()
            ->Value;
    }
    size_t TokenObjects() { return game->Scene().FindObjectsOfType<game::Token>(true).size(); }
    size_t StartCount() {
        return size_t(game::TokensObjectPool::Container()->Entries().front()->StartCount());
    }

    // Steers the stick toward `target` until `done`, for at most `seconds`; then lets go.
    bool WalkUntil(const std::function<Vector3()>& target, const std::function<bool()>& done,
                   double seconds) {
        const bool reached = game->RunUntil(
            [&] {
                if (done()) return true;
                const Vector3 to = target() - Position();
                const float length = glm::length(engine::Vector2(to.x, to.z));
                if (length > 1e-3f) engine::Input::SetGamepadStick({to.x / length, to.z / length});
                return false;
            },
            seconds);
        engine::Input::SetGamepadStick({0, 0});
        return reached;
    }
};

} // namespace

TEST_F(Tokens, TheFirstSquadsTokensLieWhereItsSoldiersFellAndTheCommanderCollectsThemByJoystick) {
    Boot("collect");
    Play();
    const std::vector<game::RedArmySquad*> squads = Segment().RedArmy().Squads();
    ASSERT_GE(squads.size(), 2u);
    game::RedArmySquad& first = *squads.front();
    // The first squad alone: no other squad starts counting the same tokens.
    for (size_t i = 1; i < squads.size(); ++i)
        squads[i]->GetSceneObject().SetActive(false);
    std::vector<Vector3> fell;
    std::vector<game::Token*> dropped;
    int destroyed = 0;
    first.Destroyed.Subscribe([&](game::RedArmySquad*) { ++destroyed; }, &Commander());
    for (game::ITarget* target : first.GetAllTargets()) {
        auto* soldier = dynamic_cast<game::AISoldier*>(target);
        ASSERT_NE(soldier, nullptr);
        soldier->Dead.Subscribe([&, soldier] { fell.push_back(soldier->GetTransform().Position()); },
                                &Commander());
    }

    // He walks up to the tank, which meets the squad, and both fight it.
    ASSERT_TRUE(game->RunUntil([&] { return Tank().AttackZone().CurrentTarget() != nullptr; }, 30));
    ASSERT_TRUE(WalkUntil([&] { return Tank().GetTransform().Position(); },
                          [&] {
                              const Vector3 to = Tank().GetTransform().Position() - Position();
                              return glm::length(engine::Vector2(to.x, to.z)) < 4.0f;
                          },
                          15));
    ASSERT_TRUE(game->RunUntil([&] { return destroyed == 1; }, 40)) << "the squad falls";
    game->RunSeconds(3.1); // the last token's jump

    // A token lies where each soldier fell.
    ASSERT_EQ(fell.size(), 3u);
    for (const Vector3& at : fell) {
        game::Token* there = nullptr;
        for (game::Token* token : game->Scene().FindObjectsOfType<game::Token>())
            if (token->CanTake() && glm::distance(token->GetTransform().Position(), at) < 0.01f)
                there = token;
        ASSERT_NE(there, nullptr) << "no token where a soldier fell";
        dropped.push_back(there);
    }
    EXPECT_EQ(Stack().Count(), 0) << "none collected yet";

    // He walks over them one by one; each flies onto his column.
    const int adsBefore = SquadAds();
    const float height = dropped.front()->Height();
    for (size_t taken = 1; taken <= dropped.size(); ++taken) {
        game::Token* next = nullptr;
        for (game::Token* token : dropped)
            if (token->CanTake() && (!next || glm::distance(token->GetTransform().Position(), Position()) <
                                                  glm::distance(next->GetTransform().Position(), Position())))
                next = token;
        if (!next) break; // he took the last ones on his way
        ASSERT_TRUE(
            WalkUntil([&] { return next->GetTransform().Position(); }, [&] { return !next->CanTake(); }, 20))
            << "he reaches token " << taken;
        game->RunSeconds(0.35); // its flight onto his back
        int takenSoFar = 0;
        for (game::Token* token : dropped)
            takenSoFar += !token->CanTake();
        SCOPED_TRACE(takenSoFar);
        EXPECT_EQ(Stack().Count(), takenSoFar);
        EXPECT_EQ(int(Stack().Column().size()), takenSoFar);
        EXPECT_NEAR(Stack().GetTopHeight(), float(takenSoFar) * height, 1e-4f) << "the column rises";
        EXPECT_EQ(Label(), game::ValueFormatter::Format(takenSoFar));
        EXPECT_EQ(SquadAds() - adsBefore, takenSoFar == 3 ? 1 : 0)
            << "the squad shows its interstitial when its last token is taken";
        taken = size_t(takenSoFar);
    }
    EXPECT_EQ(Stack().Count(), 3);
    for (const auto& token : Stack().Column())
        EXPECT_EQ(token->GetTransform().Parent(), Stack().GetTransform().Find("StackContainer"));
    game->RunSeconds(2);
    EXPECT_EQ(SquadAds() - adsBefore, 1) << "once";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Tokens, ARecordOfTwoHundredAndFiftyRestoresAFullColumnCountsTheRestAndTapsNothingAtFirst) {
    Boot("restore-250", R"({"TokensInStorage":250})");
    game->RunSeconds(0.5);
    EXPECT_EQ(Stack().Column().size(), 99u);
    EXPECT_EQ(Stack().Count(), 250);
    EXPECT_EQ(TokenObjects(), StartCount()) << "the column's tokens are the pool's own: no copies made";
    EXPECT_LE(TokenObjects(), 99 + StartCount());
    game->RunSeconds(4.3);
    EXPECT_EQ(engine::platform::Haptics::SelectionCount(), 0u) << "the restore arrives without a tap";
    game->RunSeconds(0.4);
    game::Token& token = game::TokensObjectPool::Container()->GetToken(game::TokenType::Silver);
    token.GetTransform().SetPosition(Position());
    game->RunSeconds(0.4);
    EXPECT_EQ(Stack().Count(), 251) << "counted beyond the full column";
    EXPECT_EQ(engine::platform::Haptics::SelectionCount(), 1u) << "after 5 s a pick-up taps";
}

TEST_F(Tokens, AWonLevelSavesExactlyTheCarriedCount) {
    Boot("won", R"({"TokensInStorage":7})");
    Play();
    for (int i = 0; i < 2; ++i) {
        game::Token& token = game::TokensObjectPool::Container()->GetToken(game::TokenType::Silver);
        token.GetTransform().SetPosition(Position() + Vector3(0.3f * float(i), 0, 0));
    }
    game->RunSeconds(0.5);
    ASSERT_EQ(Stack().Count(), 9);
    EXPECT_EQ(Label(), "9");
    // Won by playing: the army killed, the flag captured. He may pick up the army's tokens on his
    // way to the flagpole: the record holds what he carries when the flag is up.
    ASSERT_EQ(testing_support::DefeatArmy(*game), "");
    int carried = -1;
    Segment().MilitaryBase().Flagpole().Raised.Subscribe([&] { carried = Stack().Count(); });
    ASSERT_NE(testing_support::CaptureFlagIntoCheckpoint(*game), nullptr);
    EXPECT_GE(carried, 9);
    EXPECT_EQ(engine::Prefs::GetString("Commander"),
              "{\"TokensInStorage\":" + std::to_string(carried) +
                  ",\"Upgrades\":{\"ArmorLevel\":0,\"AttackLevel\":0,\"SpeedLevel\":0}}");
}
