// The shared reward pop-up and the reward model: the authored pop-up on a real canvas, the
// presenter and model as the container makes them, over the real rewarded and interstitial units
// on the real ad network (its outcomes fixed by profiles), or over a scripted rewarded unit where
// a table of the unit's event sequences is the point.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/ContentError.h"
#include "engine/loop/Input.h"
#include "engine/loop/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads_analytics/InterstitialAd.h"
#include "game/ads_analytics/RewardedAd.h"
#include "game/core/SceneGameEngine.h"
#include "game/economy/ITokensStack.h"
#include "game/ui/RewardModel.h"
#include "game/ui/RewardPopUpPresenter.h"
#include "game/ui/RewardPopUpView.h"
#include "game/ui/offers/AirStrikeOfferConfig.h"
#include "game/ui/offers/AirStrikePopUpModel.h"
#include "game/ui/offers/AirStrikePopUpPresenter.h"
#include "game/ui/offers/AirStrikePopUpView.h"
#include "tests/game/AdsFixture.h"

using namespace adstest;

namespace {

// The ad facade over whatever units the test gives it.
class Units : public game::IAdvertisingService {
public:
    // Finishes at once; the tests load their units themselves.
    engine::Task<> LoadAsync() override { co_return; }
    game::IInterstitialAd& Interstitial() override { return *InterstitialUnit; }
    game::IRewardedAd& Rewarded() override { return *RewardedUnit; }
    game::IBannerAd& Banner() override { throw std::logic_error("no banner here"); }
    // Both pointers have to be set before the facade is asked for the unit. Make sets the rewarded
    // one, but only MakeReal sets this one, so a test on a scripted unit must not reach an
    // interstitial.
    game::IInterstitialAd* InterstitialUnit = nullptr;
    game::IRewardedAd* RewardedUnit = nullptr;
};

// A rewarded unit that plays a script: ready or not, and the events a show raises on the next
// frames (Watched with a placement, or Hidden).
class ScriptedRewarded : public game::IRewardedAd {
public:
    // Every question is counted, which is how the tests measure the pop-up's polling without
    // looking into it.
    bool CanShow() override {
        ++Asked;
        return Ready;
    }
    engine::Event<const std::string&>& Watched() override { return _watched; }
    engine::Event<>& Hidden() override { return _hidden; }
    // Only notes the request as "type/placement". The ad then counts as playing until the test
    // calls Play.
    void Show(const std::string& typeAd, const std::string& placement) override {
        Shows.push_back(typeAd + "/" + placement);
    }
    // Raises the scripted events: "Watched:<placement>" or "Hidden".
    void Play(const std::vector<std::string>& events) {
        for (const std::string& e : events) {
            // Whatever is not "Hidden" is taken as a Watched with its prefix of 8 characters cut
            // off: "Watched:get_airdrop" raises get_airdrop. A string shorter than the prefix
            // makes substr throw.
            if (e == "Hidden")
                _hidden.Raise();
            else
                _watched.Raise(e.substr(8));
        }
    }
    size_t Listeners() const { return _watched.HandlerCount() + _hidden.HandlerCount(); }
    bool Ready = true;
    int Asked = 0;
    std::vector<std::string> Shows;

private:
    engine::Event<const std::string&> _watched;
    engine::Event<> _hidden;
};

class RewardPopUpTest : public AdsFixture {
protected:
    // The types are registered before any content is loaded, since a scene file names its
    // components by type. With a frame of 0.125 s, eight frames make exactly one second, so the 2
    // s poll falls on a frame (16 of them) without rounding drift.
    RewardPopUpTest() {
        engine::Screen::SetSize(1080, 1920);
        engine::RegisterEngineTypes(_content.Registry());
        game::RegisterGameTypes(_content.Registry());
        FrameDelta = 0.125;
    }
    // The presenter holds pointers to the view and the engine facade inside the scene, so it is
    // disposed before the scene is torn down. The size set at the end is for the tests that
    // follow.
    ~RewardPopUpTest() override {
        if (Presenter) Presenter->Dispose();
        scene.Teardown();
        engine::Screen::SetSize(540, 960);
    }
    // The authored pop-up on a canvas (with `moreOnCanvas`, more of the canvas's children), and the
    // engine facade that runs the poll.
    void Make(game::IRewardedAd& rewarded, const std::string& moreOnCanvas = "") {
        Service.RewardedUnit = &rewarded;
        const std::string file = DataDir + "/RewardScene.json";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when the scene is loaded from it below.
        std::ofstream(file)
            << R"({"objects": [{"name": "Engine", "components": [{"type": "SceneGameEngine"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [
              {"template": "ui/RewardPopUp", "name": "RewardPopUp"})"
            << (moreOnCanvas.empty() ? "" : ", " + moreOnCanvas) << "]}]}";
        _content.Store().LoadSceneFile(scene, file);
        // The scene owns the view; this pointer is good until the teardown.
        View = scene.Find("Canvas/RewardPopUp")->GetComponent<game::RewardPopUpView>();
        Presenter = std::make_unique<game::RewardPopUpPresenter>(
            View, &Model, &Input, scene.Find("Engine")->GetComponent<game::SceneGameEngine>());
        Presenter->Initialize();
        // Both answers go into one list, so a test can check their number and their order
        // together.
        Presenter->Watched().Subscribe([this] { Answers.push_back("Watched"); });
        Presenter->Declined().Subscribe([this] { Answers.push_back("Declined"); });
        Frame();
    }
    // The real units on the network as it is now, the rewarded one loaded.
    void MakeReal() {
        // A test chooses the network's profile before calling this. The rewarded unit is built
        // first, because the interstitial takes a pointer to it.
        Net().SetSdkKey("test-key");
        Net().Initialize();
        Frame();
        Rewarded = std::make_unique<game::RewardedAd>(true, "R", &Analytics);
        Interstitial = std::make_unique<game::InterstitialAd>(true, "I", game::InterstitialConfig{},
                                                              Rewarded.get(), &Analytics);
        Service.InterstitialUnit = Interstitial.get();
        Make(*Rewarded);
        Rewarded->Load();
        Frames(2);
    }
    // Returns the store's shared asset, so a change made through this reference is seen by the
    // next caller asking for the same name.
    game::RewardPopUpContent& Content(const std::string& name = "AirDrop") {
        return _content.Store().LoadAsset<game::RewardPopUpContent>("rewards/" + name);
    }
    // Clicks through the event system, so a button that is covered or disabled refuses as it would
    // for a player. Empty means the click was taken, otherwise the text is the reason for the
    // refusal.
    std::string Press(const std::string& name) {
        std::string why;
        auto* button = scene.FindByName(name)->GetComponent<engine::Button>();
        return scene.EnsureSystem<engine::EventSystem>().Click(*button, why) ? std::string() : why;
    }
    engine::CanvasGroup& Group() {
        return *scene.Find("Canvas/RewardPopUp")->GetComponent<engine::CanvasGroup>();
    }
    bool WatchEnabled() { return View->RewardButton().IsEnable(); }

    engine::ContentScene _content{testing_support::SourceContentDir()};
    // The order of these members matters: Model keeps a pointer to Service, Interstitial one to
    // Rewarded, and Presenter pointers to Model and Input. Each is destroyed before the things it
    // points to.
    Units Service;
    game::RewardModel Model{&Service};
    RecordingInput Input;
    std::unique_ptr<game::RewardedAd> Rewarded;
    std::unique_ptr<game::InterstitialAd> Interstitial;
    game::RewardPopUpView* View = nullptr;
    std::unique_ptr<game::RewardPopUpPresenter> Presenter;
    std::vector<std::string> Answers;
};

} // namespace

TEST_F(RewardPopUpTest, EachUnitEventSequenceGetsOneAnswer) {
    struct Case {
        const char* Name;
        std::vector<std::string> Events;
        const char* Answer;
    };
    // The last two cases settle whose reward counts: one for another placement declines the
    // request, and a matching one that follows it no longer changes that.
    const Case cases[] = {
        {"watched, then hidden", {"Watched:get_airdrop", "Hidden"}, "Watched"},
        {"hidden only (closed early)", {"Hidden"}, "Declined"},
        {"a reward for another placement", {"Watched:get_airstrike_offer", "Hidden"}, "Declined"},
        {"another placement, then ours",
         {"Watched:get_airstrike_offer", "Watched:get_airdrop", "Hidden"},
         "Declined"},
    };
    // One unit and one presenter serve all the cases, so a handler left over from one case would
    // show up as a second answer in the next.
    ScriptedRewarded unit;
    Make(unit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Answers.clear();
        unit.Shows.clear();
        Presenter->Show(Content(), false);
        Frame();
        ASSERT_EQ(Press("RewardWatchButton"), "");
        EXPECT_EQ(unit.Shows, (std::vector<std::string>{"rewarded.get.airdrop/get_airdrop"}));
        EXPECT_TRUE(Answers.empty()) << "no answer while the ad plays";
        unit.Play(c.Events);
        // Compared as a whole list, so a missing, doubled or additional answer fails as well as a
        // wrong one.
        EXPECT_EQ(Answers, (std::vector<std::string>{c.Answer}));
        EXPECT_EQ(unit.Listeners(), 0u) << "nobody listens to the unit after its Hidden";
    }
}

struct OutcomeCase {
    const char* Name;
    AdProfile Profile;
    const char* Answer;
};

class RealAdOutcome : public RewardPopUpTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RealAdOutcome, AnswersAsTheAdEnds) {
    // The profile has to be in force before MakeReal brings up the network and loads the ad.
    Use(GetParam().Profile);
    MakeReal();
    Presenter->Show(Content(), false);
    // The first look happens at the show and the next 2 s later, so 2.5 s includes one on a
    // running clock.
    RunSeconds(2.5); // the poll finds the ad ready
    ASSERT_TRUE(WatchEnabled());
    ASSERT_EQ(Press("RewardWatchButton"), "");
    RunSeconds(3);
    EXPECT_EQ(Answers, (std::vector<std::string>{GetParam().Answer}));
    // A full-screen ad holds the clock at 0; however it ended, failures included, time must run at
    // its normal rate again.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// A rate of 1 makes that failure certain, so each profile has one possible end. The three ways to
// fail look alike to the caller: Declined.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RealAdOutcome,
    ::testing::Values(
        OutcomeCase{"watched", Quiet(), "Watched"},
        OutcomeCase{"closed_early", QuietWith([](AdProfile& p) { p.EarlyCloseRate = 1; }), "Declined"},
        OutcomeCase{"display_failure", QuietWith([](AdProfile& p) { p.DisplayFailureRate = 1; }), "Declined"},
        OutcomeCase{"show_threw", QuietWith([](AdProfile& p) { p.ThrowOnShowRate = 1; }), "Declined"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RewardPopUpTest, NoAdReadyAtThePressDeclinesAtOnceAndStartsNoAd) {
    ScriptedRewarded unit;
    unit.Ready = true;
    Make(unit);
    Presenter->Show(Content(), false);
    // Checked before a frame has run, so the button's state comes from Show itself.
    EXPECT_TRUE(WatchEnabled()) << "the poll's first step runs at once";
    RunSeconds(0.5);    // the body scales in
    // The button is still enabled from the look at the show, and the next look is 1.5 s off. The
    // press therefore has to ask the unit once more instead of relying on the button.
    unit.Ready = false; // gone between two polls
    ASSERT_EQ(Press("RewardWatchButton"), "");
    EXPECT_EQ(Answers, (std::vector<std::string>{"Declined"}));
    EXPECT_TRUE(unit.Shows.empty());
    EXPECT_EQ(unit.Listeners(), 0u);
}

TEST_F(RewardPopUpTest, TheFreeFirstUseAnswersWatchedWithoutAnAd) {
    ScriptedRewarded unit;
    unit.Ready = false;
    Make(unit);
    // Taken after the pop-up has been set up, so only questions caused by the free show would
    // count.
    const int asked = unit.Asked;
    Presenter->Show(Content(), true);
    EXPECT_TRUE(WatchEnabled()) << "enabled as free";
    const std::string watch = "Canvas/RewardPopUp/Content/RewardWatchButton/";
    EXPECT_EQ(scene.Find(watch + "Icon")->GetComponent<engine::Image>()->Sprite, "ui/Gift");
    EXPECT_EQ(scene.Find(watch + "Label")->GetComponent<engine::Text>()->Value, "FREE");
    EXPECT_TRUE(scene.FindByName("FinderTip")->ActiveSelf());
    // Long enough for looks at 2 s and 4 s, had a poll been started.
    RunSeconds(5);
    EXPECT_EQ(unit.Asked, asked) << "no poll on a free first use";
    ASSERT_EQ(Press("RewardWatchButton"), "");
    EXPECT_EQ(Answers, (std::vector<std::string>{"Watched"}));
    // The answer came without a Show on the unit, which was not ready all along.
    EXPECT_TRUE(unit.Shows.empty());
}

TEST_F(RewardPopUpTest, AFreeShowReplacingAPaidOneStopsItsPollAndStaysFree) {
    ScriptedRewarded unit;
    unit.Ready = false;
    Make(unit);
    // Starts a poll that keeps finding no ad. If it survived the free show below, it would ask
    // again within the 5 s and disable the button that the free use had enabled.
    Presenter->Show(Content(), false);
    EXPECT_FALSE(WatchEnabled()) << "no ad ready";
    Presenter->Show(Content("GoldenTank"), true);
    const int asked = unit.Asked;
    RunSeconds(5);
    EXPECT_EQ(unit.Asked, asked) << "no poll on a free first use";
    EXPECT_TRUE(WatchEnabled()) << "the free look stays";
    EXPECT_EQ(scene.Find("Canvas/RewardPopUp/Content/RewardWatchButton/Icon")
                  ->GetComponent<engine::Image>()
                  ->Sprite,
              "ui/Gift");
}

TEST_F(RewardPopUpTest, ADoublePressStartsOneAdAndGetsOneAnswer) {
    ScriptedRewarded unit;
    Make(unit);
    Presenter->Show(Content(), false);
    RunSeconds(0.5);
    ASSERT_EQ(Press("RewardWatchButton"), "");
    // A non-empty text means the click was refused, which is wanted here for both buttons.
    EXPECT_NE(Press("RewardWatchButton"), "") << "the pop-up takes no second press";
    EXPECT_NE(Press("RewardDeclineButton"), "") << "nor a decline while the ad plays";
    EXPECT_EQ(unit.Shows.size(), 1u);
    unit.Play({"Watched:get_airdrop", "Hidden"});
    EXPECT_EQ(Answers, (std::vector<std::string>{"Watched"}));
    // Time for the body to scale out after the answer; the pop-up is hidden at the end of that,
    // not at the answer.
    RunSeconds(1);
    EXPECT_EQ(Group().Alpha, 0.0f) << "the scale-out ended and hid the pop-up";
}

TEST_F(RewardPopUpTest, AShowDuringTheScaleOutLeavesThePopUpShownAndInteractable) {
    ScriptedRewarded unit;
    Make(unit);
    Presenter->Show(Content(), false);
    RunSeconds(1);
    ASSERT_EQ(Press("RewardDeclineButton"), "");
    EXPECT_EQ(Answers, (std::vector<std::string>{"Declined"}));
    // No frame runs between the decline and this show. The end of the earlier scale-out must not
    // hide the new content, and the second of waiting below would let it do so.
    Presenter->Show(Content("GoldenTank"), false); // while the body scales out
    RunSeconds(1);
    EXPECT_EQ(Group().Alpha, 1.0f);
    EXPECT_TRUE(Group().Interactable);
    EXPECT_EQ(scene.FindByName("Title")->GetComponent<engine::Text>()->Value, "GOLDEN TANK");
    // The press proves that the pop-up is really usable, beyond what the group's fields say.
    ASSERT_EQ(Press("RewardDeclineButton"), "");
    EXPECT_EQ(Answers.size(), 2u);
}

TEST_F(RewardPopUpTest, AnAdStartedElsewhereNeverAnswersThisPopUpsCallers) {
    ScriptedRewarded unit;
    Make(unit);
    Presenter->Show(Content(), false);
    // The air-strike pop-up starts its own ad through the same model while this one is open.
    ASSERT_TRUE(Model.TryShowRewarded("rewarded.instant.airstrike", "get_airstrike_offer"));
    unit.Play({"Watched:get_airstrike_offer", "Hidden"});
    EXPECT_TRUE(Answers.empty());
    // Repeated shows stack nothing: one press, one answer.
    Presenter->Show(Content(), false);
    Presenter->Show(Content(), false);
    RunSeconds(0.5);
    ASSERT_EQ(Press("RewardWatchButton"), "");
    unit.Play({"Watched:get_airdrop", "Hidden"});
    EXPECT_EQ(Answers, (std::vector<std::string>{"Watched"}));
}

TEST_F(RewardPopUpTest, OnePollAtATimeFrozenWhileTheClockStands) {
    ScriptedRewarded unit;
    Make(unit);
    Presenter->Show(Content(), false);
    Presenter->Show(Content(), false);
    // Read after both shows, so their immediate looks are left out. In 4 s a single poll looks at
    // 2 s and 4 s and adds 2; one left over from the first show would make it 4.
    const int first = unit.Asked;
    RunSeconds(4.0); // two more polls, 2 s apart, from one poll only
    EXPECT_EQ(unit.Asked - first, 2);
    engine::Time::SetTimeScale(0.0f); // a full-screen ad holds the clock
    // Frames go on but game time does not, so the poll's wait makes no progress in these 6 s.
    RunSeconds(6.0);
    EXPECT_EQ(unit.Asked - first, 2);
    // The clock runs again before Hide is tested, or the silence afterwards would prove nothing.
    engine::Time::SetTimeScale(1.0f);
    Presenter->Hide();
    const int hidden = unit.Asked;
    RunSeconds(6.0);
    EXPECT_EQ(unit.Asked, hidden) << "no poll after Hide";
}

namespace {

// The carried tokens as the air-strike pop-up reads them: a stack that holds none.
class EmptyStack : public game::ITokensStack {
public:
    int Count() const override { return 0; }
    engine::Event<>& Spended() override { return _spended; }
    engine::Event<game::IResource*>& Added() override { return _added; }
    // Returns nothing for any amount and raises neither event, so the pop-up sees an unchanging
    // count of 0.
    std::vector<game::Token*> Spend(int) override { return {}; }

private:
    engine::Event<> _spended;
    engine::Event<game::IResource*> _added;
};

} // namespace

TEST_F(RewardPopUpTest, TheAirStrikePopUpShownTwiceRunsOnePollThatGoesOnAfterItHides) {
    ScriptedRewarded unit;
    unit.Ready = false;
    // The second pop-up is put on the same canvas, and both presenters work through the one Model
    // and the one scripted unit.
    Make(unit, R"({"template": "ui/AirStrikePopUp", "name": "AirStrikePopUp"})");
    EmptyStack stack;
    // Declared before the presenter that points to it, as the stack is before the model, so each
    // outlives its user.
    game::AirStrikePopUpModel model(&stack, nullptr, &Service);
    auto& view = *scene.Find("Canvas/AirStrikePopUp")->GetComponent<game::AirStrikePopUpView>();
    auto& engine = *scene.Find("Engine")->GetComponent<game::SceneGameEngine>();
    game::AirStrikePopUpPresenter presenter(&view, &model, &Model, &engine, &Input);
    auto& config = _content.Store().LoadAsset<game::AirStrikeOfferConfig>("config/AirStrikeOfferConfig");

    const int before = unit.Asked;
    presenter.Show(config);
    EXPECT_EQ(unit.Asked - before, 1) << "the first look at once";
    EXPECT_FALSE(view.RewardButton().IsEnable()) << "no ad ready";
    RunSeconds(1.0);
    // If the first show's poll lived on, it would look 1 s and 3 s after this point, and the count
    // over the next 4 s would be 4 instead of 2.
    presenter.Show(config); // half-way through the first show's wait
    const int second = unit.Asked;
    RunSeconds(4.0);
    EXPECT_EQ(unit.Asked - second, 2) << "looks 2 s and 4 s after the second show only";
    presenter.Hide();
    const int hidden = unit.Asked;
    // Differs from the shared pop-up, whose poll ends with Hide: here looks keep coming every 2 s,
    // two in these 4 s.
    RunSeconds(4.0);
    EXPECT_EQ(unit.Asked - hidden, 2) << "the poll goes on after the pop-up hides";
    // The presenter is a local, while the engine facade in the scene lives until the fixture goes,
    // so it is disposed before it leaves scope.
    presenter.Dispose();
}

TEST_F(RewardPopUpTest, InputIsOffWhileOpenAndOnWhenHiddenWhateverItWas) {
    ScriptedRewarded unit;
    Make(unit);
    // Switched off beforehand, to tell a pop-up that restores the earlier state from one that
    // simply switches input on.
    Input.Enabled_ = false;
    Presenter->Show(Content(), false);
    EXPECT_FALSE(Input.IsEnable());
    Presenter->Hide();
    EXPECT_TRUE(Input.IsEnable()) << "on at Hide, although it was off before";
}

TEST_F(RewardPopUpTest, TheInterstitialAfterAClosedPopUpShowsOnlyWhenItsUnitAllowsOne) {
    Use(Quiet());
    MakeReal();
    // MakeReal loads the rewarded unit only; the interstitial needs its own load and some frames
    // before it can be ready.
    Interstitial->Load();
    Frames(2);
    Model.ShowInterstitialIfReady("get_airstrike_offer");
    RunSeconds(3);
    const Lines after = Written();
    ASSERT_FALSE(after.empty());
    // Looks for the started line with both the ad type, which the model supplies itself, and the
    // placement passed in above.
    EXPECT_NE(std::find(after.begin(), after.end(),
                        Started("interstitial.rewarded.popup.close", "get_airstrike_offer", "started")),
              after.end());
    // Within the cool-down the unit allows none: nothing shows.
    const size_t before = Written().size();
    Model.ShowInterstitialIfReady("get_airstrike_offer");
    RunSeconds(3);
    // The number of written lines stands still, so the refused call neither started an ad nor
    // recorded an attempt.
    EXPECT_EQ(Written().size(), before);
}

TEST_F(RewardPopUpTest, AContentShowsItsAuthoredDescriptionUntilAnOfferWritesItsOwn) {
    game::RewardPopUpContent& content = Content("TokensGift");
    EXPECT_EQ(content.BaseDescription(), "Take # tokens as a gift.");
    EXPECT_EQ(content.Description(), "Take # tokens as a gift.");
    // Replaces the shown text only. The authored one keeps its #, so an offer can fill in a count
    // again later.
    content.SetDescription("Take 50 tokens as a gift.");
    EXPECT_EQ(Content("TokensGift").Description(), "Take 50 tokens as a gift.") << "kept in the shared asset";
    EXPECT_EQ(content.BaseDescription(), "Take # tokens as a gift.");

    ScriptedRewarded unit;
    Make(unit);
    // The text was written before this show, and the pop-up reads it from the content it is given.
    Presenter->Show(content, false);
    const auto label = [&](const std::string& name) {
        return scene.Find("Canvas/RewardPopUp/Content/" + name)->GetComponent<engine::Text>()->Value;
    };
    EXPECT_EQ(label("Title"), "TOKENS GIFT");
    EXPECT_EQ(label("Description"), "Take 50 tokens as a gift.") << "the description the offer wrote";
    EXPECT_EQ(label("RewardWatchButton/Label"), "TAKE");
    EXPECT_EQ(scene.Find("Canvas/RewardPopUp/Content/Icon")->GetComponent<engine::Image>()->Sprite,
              "ui/Token");
}

TEST_F(RewardPopUpTest, ARequestStillWaitingWhenTheNextAdStartsIsDismissedThen) {
    ScriptedRewarded unit;
    Make(unit);
    int watched = 0, dismissed = 0;
    // Listens on the model directly, without the presenter, which has shown nothing in this test.
    Model.Watched.Subscribe([&] { ++watched; });
    Model.Dismissed.Subscribe([&] { ++dismissed; });
    ASSERT_TRUE(Model.TryShowRewarded("rewarded.get.airstrike", "get_airstrike_offer"));
    // The first request has had no event from the unit yet. Starting the second has to close it,
    // so Dismissed is already counted before Play is called.
    ASSERT_TRUE(Model.TryShowRewarded("rewarded.get.airdrop", "get_airdrop"));
    EXPECT_EQ(dismissed, 1) << "the first request's one answer";
    unit.Play({"Watched:get_airdrop", "Hidden"});
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(dismissed, 1) << "the second request's answer was Watched";
    // Neither the replaced request nor the finished one leaves a handler on the unit.
    EXPECT_EQ(unit.Listeners(), 0u);
}

namespace {
// Needs only content files and a store, without the pop-up, the presenter and the ad units of the
// fixture above.
class RewardContentTest : public UiFixture {};
} // namespace

TEST_F(RewardContentTest, AContentWithoutItsIconAdTypeOrPlacementFailsNamingTheFileAndTheField) {
    struct Case {
        const char* Name;
        const char* Sprite;
        const char* EventName;
        const char* Placement;
        const char* Field;
    };
    // Each case spoils one field and keeps the other two usable, so the field named in the message
    // cannot be there for another reason.
    const Case cases[] = {
        {"NoIcon", "ui/NoSuchIcon", "rewarded.get.airdrop", "get_airdrop", "_sprite"},
        {"NoType", "ui/Token", "", "get_airdrop", "_eventName"},
        {"NoPlacement", "ui/Token", "rewarded.get.airdrop", "", "_placement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case's name is the file's name as well: NoIcon is written to
        // assets/rewards/NoIcon.json and loaded as rewards/NoIcon. Distinct names also keep one
        // case from meeting an asset loaded by another.
        WriteContent(
            std::string("assets/rewards/") + c.Name + ".json",
            std::string(R"({"type": "RewardPopUpContent", "_sprite": ")") + c.Sprite +
                R"(", "_title": "T", "_description": "D", "_acceptButtonText": "GET", "_eventName": ")" +
                c.EventName + R"(", "_placement": ")" + c.Placement + R"("})");
        try {
            Content().LoadAsset<game::RewardPopUpContent>(std::string("rewards/") + c.Name);
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            const std::string what = e.what();
            // The message has to name the file with its extension as well as the field, so an
            // author can find the spot from the message alone.
            EXPECT_NE(what.find(std::string("rewards/") + c.Name + ".json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.Field), std::string::npos) << what;
        }
    }
}
