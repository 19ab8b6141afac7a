// Advertising on the real scene headless: every outcome of the interstitial at the checkpoint exit
// under each ads profile, and the banner under the joystick with the engine's ad screen in the
// frame loop.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/loop/Input.h"
#include "engine/loop/Time.h"
#include "engine/platform/AdNetwork.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/AdScreen.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "game/core/IInputService.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/ICommander.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using testing_support::AnalyticsLines;
using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {
using Lines = std::vector<std::string>;

// This one text both builds the expected lines and picks the checkpoint's lines out of the
// analytics, so ads of other placements, the banner's among them, never enter the comparison.
const std::string Checkpoint = "ad_type=interstitial.tank.enter.checkpoint placement=enter_checkpoint";

// Whole lines are compared, so field order and single spaces matter. The fixed connection=true
// means that an expected line can match only a show made while online.
std::string Line(const std::string& event, const std::string& result) {
    return event + " " + Checkpoint + " result=" + result + " connection=true";
}
// Built when the program starts, from Checkpoint through Line. Namespace constants of one file are
// initialised from top to bottom, so Checkpoint has to stay defined above these.
const std::string Success = Line("video_ads_available", "success");
const std::string Started = Line("video_ads_started", "started");
std::string Watch(const std::string& result) {
    return Line("video_ads_watch", result) + " level_number=2";
}

// One row of the table at the end of the suite. Name also becomes the data folder's suffix and the
// test's name, so it must be unique and hold only letters, digits and underscores. Profile must
// not be empty, since SetUp reads its first character.
struct ProfileCase {
    const char* Name;
    std::string Profile; // a named profile, or the fields of a JSON profile ("{...}")
    Lines Expected;      // the checkpoint's ad lines; for "flaky", any one outcome's
};
// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const ProfileCase& c, std::ostream* os) {
    *os << c.Name;
}

// The ad lines of the checkpoint's interstitial.
Lines CheckpointLines(const std::string& dataDir) {
    Lines out;
    for (const std::string& line : AnalyticsLines(dataDir, "video_ads_"))
        if (line.find(Checkpoint) != std::string::npos) out.push_back(line);
    return out;
}

// Whether `lines` are the lines of one outcome of a show.
bool IsAnOutcome(const Lines& lines) {
    // The match is on the full list, in order: no lines at all means that no ad was shown, while a
    // show cut short after its started line equals none of these and fails.
    const std::vector<Lines> outcomes = {{},
                                         {Success, Started, Watch("watched")},
                                         {Success, Started, Watch("clicked")},
                                         {Success, Started, Line("video_ads_started", "fail")},
                                         {Success, Watch("GRAND_FAIL_ADS_SHOW_EXCEPTION")}};
    return std::find(outcomes.begin(), outcomes.end(), lines) != outcomes.end();
}

class CheckpointAd : public ::testing::TestWithParam<ProfileCase> {
protected:
    void SetUp() override {
        const ProfileCase& c = GetParam();
        const std::string dir = FreshDataDir(std::string("checkpoint-ad-") + c.Name);
        engine::AppOptions options;
        options.AdsProfile = c.Profile;
        options.Seed = 3; // under "flaky", a seed whose interstitial shows
        // A leading brace marks inline JSON, which becomes a file in the fresh folder. The
        // temporary stream closes at the end of its statement, so the profile is fully written
        // before the harness is built with its path.
        if (c.Profile.front() == '{') {
            options.AdsProfile = dir + "/profile.json";
            std::ofstream(options.AdsProfile) << c.Profile;
        }
        game = std::make_unique<GameHarness>(dir, options);
        engine::Prefs::SetInt("HasRated", 1); // the rate-us pop-up stays away from this test
    }
    // Stick and time scale are static engine state that outlives the harness. GoogleTest runs this
    // even after a failed ASSERT, so the next case doesn't start at half speed or with the stick
    // pushed.
    void TearDown() override {
        engine::Input::SetGamepadStick({0, 0});
        engine::Time::SetTimeScale(1.0f);
    }
    std::unique_ptr<GameHarness> game;
};

TEST_P(CheckpointAd, EveryOutcomeGivesPlayBackWithTheClockAt1AndItsAnalytics) {
    const ProfileCase& c = GetParam();
    ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
    ASSERT_EQ(testing_support::StartPlaying(*game), "");
    game::GameEnvironment* won = testing_support::WinIntoCheckpoint(*game);
    ASSERT_NE(won, nullptr);

    ASSERT_EQ(game->WalkTo(testing_support::BasePart(*won, "Checkpoint")), "");
    // Half speed tells the two endings apart: a show leaves the scale at 1, no show leaves 0.5.
    // Starting from 1, both would read the same.
    engine::Time::SetTimeScale(0.5f); // the scale the game ran at before
    ASSERT_TRUE(game->RunUntil([&] { return won->MilitaryBase().Checkpoint().IsBarrierOpened(); }, 10));
    // He steps off the tank's way (standing behind the passing tank would open its station) while
    // any ad runs out.
    ASSERT_EQ(testing_support::VisitSkinShop(*game, *won), "");
    game->RunSeconds(3);

    const Lines lines = CheckpointLines(game->DataDir());
    // The flaky profile may end in any of the known ways, so only the shape of its lines is
    // checked; its empty Expected is not used.
    if (std::string(c.Name) == "flaky") {
        EXPECT_TRUE(IsAnOutcome(lines)) << ::testing::PrintToString(lines);
    } else {
        EXPECT_EQ(lines, c.Expected);
    }
    EXPECT_EQ(engine::Time::TimeScale(), lines.empty() ? 0.5f : 1.0f)
        << "exactly 1 after a show, untouched when none could show";
    EXPECT_TRUE(testing_support::InState(*game, "PlayGameState"));
    EXPECT_TRUE(game->Resolve<game::IInputService>().IsEnable());
    EXPECT_EQ(game->Resolve<game::BlueArmyTank>().path.Get(),
              &testing_support::CurrentSegment(*game).TankWaypath())
        << "the tank drives the new route";

    // Back to full speed whatever the ad left behind, so that the distance walked in the next
    // second is comparable between profiles.
    engine::Time::SetTimeScale(1.0f);
    auto& commander = game->Resolve<game::ICommander>();
    const engine::Vector3 from = commander.GetTransform().Position();
    engine::Input::SetGamepadStick({1, 0});
    game->RunSeconds(1);
    EXPECT_GT(glm::length(commander.GetTransform().Position() - from), 2.0f)
        << "the joystick moves the commander";

    // The checkpoint wrote no lines here, so this looks at the ad lines of every placement; it
    // also passes when there are none.
    if (c.Profile == "offline") {
        for (const std::string& line : AnalyticsLines(game->DataDir(), "video_ads_"))
            EXPECT_NE(line.find("connection=false"), std::string::npos) << line;
    }
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

// An interstitial closed early still counts as watched, unlike one that fails to display. A throw
// on show comes before the started line, so that line is missing from its list.
INSTANTIATE_TEST_SUITE_P(
    Profiles, CheckpointAd,
    ::testing::Values(
        ProfileCase{"fill", "fill", {Success, Started, Watch("watched")}},
        ProfileCase{"nofill", "nofill", {}}, ProfileCase{"flaky", "flaky", {}},
        ProfileCase{"offline", "offline", {}},
        ProfileCase{"display_failure",
                    R"({"displayFailureRate": 1})",
                    {Success, Started, Line("video_ads_started", "fail")}},
        ProfileCase{
            "throw_on_show", R"({"throwOnShowRate": 1})", {Success, Watch("GRAND_FAIL_ADS_SHOW_EXCEPTION")}},
        ProfileCase{"early_close", R"({"earlyCloseRate": 1})", {Success, Started, Watch("watched")}},
        ProfileCase{"click", R"({"clickRate": 1})", {Success, Started, Watch("clicked")}}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- The banner and the joystick --------------------------------------------------------------------

// Holds the pointer where the test puts it, each frame before the ad screen and the game read it.
class PointerDriver : public engine::IFrameSystem {
public:
    uint32_t Phases() const override { return uint32_t(engine::FramePhase::Input); }
    // Written again on each frame, so a test only changes At and Held and then runs frames.
    void RunPhase(engine::FramePhase) override { engine::Input::SetPointer(At, Held); }
    engine::Vector2 At{0, 0};
    bool Held = false;
};

struct BannerAndJoystick : ::testing::Test {
    void SetUp() override {
        game = std::make_unique<GameHarness>(FreshDataDir("banner"));
        // The loop is given the addresses of two fixture members. The pointer goes in ahead of the
        // screen so that the screen reads this frame's position.
        game->App().Loop().AddSystem(&pointer);
        game->App().Loop().AddSystem(&screen);
        ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
        ASSERT_EQ(testing_support::StartPlaying(*game), "");
        ASSERT_TRUE(screen.IsBannerShowing());
    }
    void TearDown() override {
        // Members are destroyed in reverse order, screen and pointer before game, so both leave
        // the loop while it still exists and they are still alive.
        game->App().Loop().RemoveSystem(&screen);
        game->App().Loop().RemoveSystem(&pointer);
        engine::Input::Reset();
    }
    // Presses at `from`, drags to `to` over half a second and releases there; how far the
    // commander went meanwhile.
    float Drag(engine::Vector2 from, engine::Vector2 to) {
        auto& commander = game->Resolve<game::ICommander>();
        const engine::Vector3 start = commander.GetTransform().Position();
        pointer.At = from;
        pointer.Held = true;
        for (int i = 1; i <= 30; ++i) {
            // Each frame covers a thirtieth of the way: a drag of 150 moves 5 per frame, and i =
            // 30 lands exactly on the end point.
            pointer.At = from + (to - from) * (float(i) / 30);
            game->RunFrames(1);
        }
        // At stays on the end point, so that is where the release happens; the extra frames let
        // the ad screen and the game react to it.
        pointer.Held = false;
        game->RunFrames(3);
        // Straight-line distance between start and end, not the length of the path walked.
        return glm::length(commander.GetTransform().Position() - start);
    }
    // Counts since the fixture's fresh folder was made, so a second drag in one test adds to the
    // first one's total.
    size_t BannerClicks() { return AnalyticsLines(game->DataDir(), "video_ads_watch ad_type=banner").size(); }

    std::unique_ptr<GameHarness> game;
    PointerDriver pointer;
    engine::AdScreen screen;
};

TEST_F(BannerAndJoystick, TheJoystickAreaEndsAboveTheBanner) {
    const engine::UiBox banner = screen.BannerButton().GetComponent<engine::UiRect>()->ScreenBox();
    const engine::UiBox area =
        game->Scene().FindByName("Joystick")->GetComponent<engine::UiRect>()->ScreenBox();
    EXPECT_EQ(banner.Min.y, 0.0f) << "the banner sits at the bottom";
    // Touching edges are allowed; an overlap is not.
    EXPECT_GE(area.Min.y, banner.Max.y);
}

TEST_F(BannerAndJoystick, ADragFromTheBannerClicksItAndNeverSteers) {
    const engine::Vector2 banner = screen.BannerButton().GetComponent<engine::UiRect>()->ScreenBox().Center();
    EXPECT_LT(Drag(banner, banner + engine::Vector2(0, 150)), 0.05f) << "the commander stayed";
    EXPECT_EQ(BannerClicks(), 0u) << "released off the banner: no click";
    // Ten units sideways from the centre keeps the release on the banner, so this drag counts as
    // the click.
    EXPECT_LT(Drag(banner, banner + engine::Vector2(10, 0)), 0.05f);
    EXPECT_EQ(BannerClicks(), 1u);
}

TEST_F(BannerAndJoystick, ADragFromAboveTheBannerSteersAndNeverClicksIt) {
    const engine::Vector2 banner = screen.BannerButton().GetComponent<engine::UiRect>()->ScreenBox().Center();
    // The reverse case: the press starts 200 above the centre and the release falls on the banner,
    // which alone must not make a click.
    EXPECT_GT(Drag(banner + engine::Vector2(0, 200), banner), 0.5f) << "the joystick steered him";
    EXPECT_EQ(BannerClicks(), 0u);
}

} // namespace
