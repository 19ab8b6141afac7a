// The rate-us and consent pop-ups from their real templates through the real view factory: when
// the rate-us pop-up shows, its two answers (given once), the consent pop-up's life, the scaling
// body, and the factory's look-up.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/content/ContentError.h"
#include "engine/core/Errors.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Constants.h"
#include "game/ui/GDPRPopUp.h"
#include "game/ui/RateUsPopUp.h"
#include "game/ui/UIContent.h"

namespace adstest {
namespace {

using engine::platform::Device;
using engine::platform::LocalDate;

// Every test that opens a pop-up calls Compose first. The tests that need their own view
// configuration write that file before Compose and pass its name, since Compose is where the name
// is handed over.
class PopUpTest : public UiFixture {
protected:
    // The analytics day count at `days` after the registration day, as the start-up computes it.
    void DaysInGame(int days) {
        // Going through the day number lets the calendar do the carrying: 4 days after 2025-03-07
        // is 2025-03-11, and 30 days would run into April without special handling. Today's date
        // and the registration key are both in place before SendGameStart, after which the day
        // count is read.
        Device::SetToday(LocalDate::FromDaysSinceEpoch(LocalDate{2025, 3, 7}.DaysSinceEpoch() + days));
        engine::Prefs::SetString("RegDayKey", "2025-03-07");
        Analytics.SendGameStart();
        // A failed ASSERT leaves only this helper, not the test that called it; the failure is
        // still recorded, but the test runs on with the wrong day.
        ASSERT_EQ(Analytics.DaysInGame(), days);
    }
    // The date is static state of Device and outlives the fixture, so a day set by one test would
    // otherwise carry over into the next.
    ~PopUpTest() override { Device::SetToday(std::nullopt); }

    // A rate-us pop-up opened as the checkpoint opens it; null once it removed itself.
    game::RateUsPopUp* OpenRateUs() {
        // Each request makes a new pop-up, so calling this again in one test asks the question
        // afresh against the keys stored by then, which is how the tests check that an answer
        // lasts.
        PopUps().GetRateUs()->Open();
        Frame(); // a pop-up that does not show is gone at the end of the frame
        auto live = Live<game::RateUsPopUp>();
        return live.empty() ? nullptr : live.back();
    }
    // Tells only whether the pop-up is fully opaque. The body may still be at scale 0 at that
    // moment, so the scale is read separately through BodyScale.
    static bool Shown(const engine::Component& popUp) {
        return popUp.GetComponent<engine::CanvasGroup>()->Alpha == 1.0f;
    }
    // The scale belongs to the UIContent child, not to the pop-up's root; x stands for the whole
    // scale.
    static float BodyScale(const engine::Component& popUp) {
        return popUp.GetComponentInChildren<game::UIContent>()->GetTransform().LocalScale().x;
    }
    // Counts launches, not addresses. A launch is itself a list with the address as its last
    // element, hence the back().back() in the tests that check which page was opened.
    size_t Links() const { return Device::LinkLaunches().size(); }
};

// --- When the rate-us pop-up shows ---------------------------------------------------------------

struct GatingCase {
    const char* Name;
    int HasRated;        // -1: absent
    int DayToShowRateUs; // -1: absent
    int DaysInGame;
    // The expected outcome: true when the pop-up stays on screen, false when it removes itself.
    bool Shows;
};
// GoogleTest finds this function through the argument's namespace and prints the case's name in
// its messages instead of the raw bytes of the struct.
void PrintTo(const GatingCase& c, std::ostream* os) {
    *os << c.Name;
}

class RateUsGating : public PopUpTest, public ::testing::WithParamInterface<GatingCase> {};

TEST_P(RateUsGating, ShowsOnlyUnratedAndPastAnyPostponement) {
    const GatingCase& c = GetParam();
    Compose();
    // A negative value leaves the key unwritten, so "never stored" and "stored as 0" stay two
    // different cases. The keys have to be there before OpenRateUs, where the decision is made.
    if (c.HasRated >= 0) engine::Prefs::SetInt(game::RateUsPopUp::HasRated, c.HasRated);
    if (c.DayToShowRateUs >= 0) engine::Prefs::SetInt(game::RateUsPopUp::DayToShowRateUs, c.DayToShowRateUs);
    DaysInGame(c.DaysInGame);
    game::RateUsPopUp* popUp = OpenRateUs();
    EXPECT_EQ(popUp != nullptr, c.Shows) << "a pop-up that does not show is destroyed at once";
    if (popUp) {
        EXPECT_TRUE(Shown(*popUp));
        // Exactly one switch: the input goes off when the pop-up shows and stays off while it
        // waits for an answer.
        EXPECT_EQ(Input.Switches, (std::vector<std::string>{"disable"}));
    } else {
        // A pop-up that stays away must leave the input alone, because no answer would follow to
        // switch it on again.
        EXPECT_TRUE(Input.Switches.empty());
    }
}

// The rows around day 5 pin the boundary: days 3 and 4 are too early, while day 5 itself and day 8
// show the pop-up, so the stored day is the first allowed one. A rating outweighs the day, as day
// 9 with a stored day of 2 still shows nothing. A stored day 0 must work as a real day and not as
// a missing key.
INSTANTIATE_TEST_SUITE_P(Table, RateUsGating,
                         ::testing::Values(GatingCase{"first_checkpoint_ever", -1, -1, 0, true},
                                           GatingCase{"not_rated_no_postponement", 0, -1, 4, true},
                                           GatingCase{"rated", 1, -1, 0, false},
                                           GatingCase{"rated_whatever_the_day", 1, 2, 9, false},
                                           GatingCase{"postponed_before_the_day", -1, 5, 3, false},
                                           GatingCase{"postponed_the_day_before", 0, 5, 4, false},
                                           GatingCase{"postponed_on_the_day", -1, 5, 5, true},
                                           GatingCase{"postponed_after_the_day", -1, 5, 8, true},
                                           GatingCase{"postponed_to_day_0", -1, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- The answers ----------------------------------------------------------------------------------

TEST_F(PopUpTest, YesRatesOpensTheStorePageAndNeverAsksAgain) {
    Compose();
    DaysInGame(2);
    game::RateUsPopUp* popUp = OpenRateUs();
    ASSERT_NE(popUp, nullptr);
    RunSeconds(0.5); // scaled in
    EXPECT_FLOAT_EQ(BodyScale(*popUp), game::UIContent::ShownScale);
    // Taken just before the press, so that the check below counts only the launch made by this
    // answer.
    const size_t links = Links();
    ASSERT_EQ(Press("RateUsYesButton"), "");
    EXPECT_EQ(engine::Prefs::GetInt(game::RateUsPopUp::HasRated), 1);
    // A rating writes only its own key. With HasRated at 1 the postponement no longer matters, as
    // the "rated" rows of the table show.
    EXPECT_FALSE(engine::Prefs::HasKey(game::RateUsPopUp::DayToShowRateUs));
    // The reported result is 5 for yes and 1 for no; both answers give the same show_reason here.
    EXPECT_EQ(Written("rate_us"), (Lines{"rate_us show_reason=new_player rate_result=5"}));
    ASSERT_EQ(Links(), links + 1);
    EXPECT_EQ(Device::LinkLaunches().back().back(), game::Constants::Links::StorePage);
    // The input comes back while the pop-up is still alive and scaling out, so the player doesn't
    // wait for the animation.
    EXPECT_EQ(Input.Switches, (std::vector<std::string>{"disable", "enable"}))
        << "at the start of the scale-out";
    EXPECT_FLOAT_EQ(BodyScale(*popUp), 1.0f) << "the scale-out starts from 1";
    RunSeconds(0.5);
    EXPECT_TRUE(Live<game::RateUsPopUp>().empty()) << "destroyed after its scale-out";
    // OpenRateUs makes a new pop-up, which finds HasRated at 1 and removes itself within the
    // frame.
    EXPECT_EQ(OpenRateUs(), nullptr) << "never again";
}

TEST_F(PopUpTest, NoPostponesByTheWaitDaysAndReportsTheAnswer) {
    Compose();
    DaysInGame(3);
    ASSERT_NE(OpenRateUs(), nullptr);
    ASSERT_EQ(Press("RateUsNoButton"), "");
    // Answered on day 3 with a wait of 3, the stored day is 6. By the boundary in the table, days
    // 3 to 5 stay quiet and day 6 may show the pop-up again.
    EXPECT_EQ(engine::Prefs::GetInt(game::RateUsPopUp::DayToShowRateUs), 3 + 3)
        << "DaysInGame + _waitDays (3)";
    // A refusal must not count as a rating, or the pop-up would never return.
    EXPECT_FALSE(engine::Prefs::HasKey(game::RateUsPopUp::HasRated));
    EXPECT_EQ(Written("rate_us"), (Lines{"rate_us show_reason=new_player rate_result=1"}));
    EXPECT_EQ(Links(), 0u);
    EXPECT_EQ(Input.Switches, (std::vector<std::string>{"disable", "enable"}));
    RunSeconds(0.5);
    EXPECT_TRUE(Live<game::RateUsPopUp>().empty());
    // Still day 3, and 3 is before the stored 6.
    EXPECT_EQ(OpenRateUs(), nullptr) << "postponed on the same day";
}

// The buttons stay clickable during the scale-out, so the pop-up itself has to remember that it
// was answered. Each later press is asserted to go through; otherwise the unchanged counts at the
// end would prove nothing.
TEST_F(PopUpTest, TheFirstTapIsTheAnswerAndTapsDuringTheScaleOutDoNothing) {
    Compose();
    ASSERT_NE(OpenRateUs(), nullptr);
    ASSERT_EQ(Press("RateUsYesButton"), "");
    ASSERT_EQ(Press("RateUsNoButton"), "") << "still pressable while it scales out";
    ASSERT_EQ(Press("RateUsYesButton"), "");
    EXPECT_EQ(engine::Prefs::GetInt(game::RateUsPopUp::HasRated), 1);
    // The second tap was No, which on its own would have stored a postponement.
    EXPECT_FALSE(engine::Prefs::HasKey(game::RateUsPopUp::DayToShowRateUs)) << "never both keys";
    EXPECT_EQ(Written("rate_us").size(), 1u);
    EXPECT_EQ(Links(), 1u);
    // One pair only: the ignored taps must not switch the input on a second time.
    EXPECT_EQ(Input.Switches, (std::vector<std::string>{"disable", "enable"}));
}

// --- The consent pop-up ---------------------------------------------------------------------------

TEST_F(PopUpTest, TheConsentPopUpShowsRaisesAcceptedOnEveryTapAndRemovesItselfWhenHidden) {
    Compose();
    game::IGDPRPopUp* popUp = PopUps().GetGDPR();
    // The factory returns the interface, which has no access to the canvas group or the body, so
    // the test goes to the component behind it. The cast gives null if the factory made some other
    // type.
    auto* component = dynamic_cast<game::GDPRPopUp*>(popUp);
    ASSERT_NE(component, nullptr);
    EXPECT_FALSE(Shown(*component)) << "authored hidden";
    // An empty string stands for a press that went through; while the pop-up is hidden the press
    // has to be turned down.
    EXPECT_NE(Press("ConsentAcceptButton"), "") << "nothing to press while hidden";
    popUp->Show();
    EXPECT_TRUE(Shown(*component));
    // Read before any frame runs, so this is the start value of the tween. The pop-up is already
    // opaque here; only the body grows.
    EXPECT_FLOAT_EQ(BodyScale(*component), 0.0f) << "scales in from 0";
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(BodyScale(*component), game::UIContent::ShownScale);

    int accepted = 0;
    popUp->Accepted().Subscribe([&] { ++accepted; });
    ASSERT_EQ(Press("PrivacyPolicyButton"), "");
    EXPECT_EQ(Device::LinkLaunches().back().back(), game::Constants::Links::PrivacyPolicy);
    // Reading the policy is not consent: the link opens, but Accepted stays silent.
    EXPECT_EQ(accepted, 0);
    ASSERT_EQ(Press("ConsentAcceptButton"), "");
    EXPECT_EQ(accepted, 1);
    popUp->Hide();
    Frames(2);
    ASSERT_EQ(Press("ConsentAcceptButton"), "") << "a second tap during the scale-out";
    // Unlike the rate-us pop-up, this one has no first-answer guard, so a subscriber of Accepted
    // must cope with being called more than once.
    EXPECT_EQ(accepted, 2);
    // From here on popUp points to a destroyed object, so the check asks the scene for live
    // pop-ups instead of using the pointer.
    RunSeconds(0.5);
    EXPECT_TRUE(Live<game::GDPRPopUp>().empty()) << "destroyed when the scale-out completed";
}

TEST_F(PopUpTest, AHideDuringTheScaleInEndsItAndAShowDuringTheScaleOutKeepsThePopUp) {
    Compose();
    game::IGDPRPopUp* popUp = PopUps().GetGDPR();
    popUp->Show();
    // Two frames leave the scale-in partway, so that Hide meets a running tween.
    Frames(2);
    popUp->Hide(); // the scale-in's tween ends here, without its completion
    RunSeconds(0.5);
    EXPECT_TRUE(Live<game::GDPRPopUp>().empty());

    // The first pop-up is gone, so the second half needs a new one; the old pointer must not be
    // used again.
    popUp = PopUps().GetGDPR();
    popUp->Show();
    RunSeconds(0.5);
    popUp->Hide();
    Frames(2);
    popUp->Show(); // ends the scale-out before it destroys the pop-up
    // Twice the half second in which a scale-out destroyed the pop-up above, so a scale-out that
    // had survived the Show would have removed it by now.
    RunSeconds(1);
    // Has to be an ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(Live<game::GDPRPopUp>().size(), 1u);
    EXPECT_FLOAT_EQ(BodyScale(*Live<game::GDPRPopUp>().front()), game::UIContent::ShownScale);
}

TEST_F(PopUpTest, ATemplateWithoutAPartFailsAtLoadNamingTheFileAndTheField) {
    const std::pair<const char*, const char*> parts[] = {
        {"GDPRPopUp", "_canvasGroup"},   {"GDPRPopUp", "_acceptButton"},
        {"GDPRPopUp", "_content"},       {"GDPRPopUp", "_openPrivacyPolicyButton"},
        {"RateUsPopUp", "_canvasGroup"}, {"RateUsPopUp", "_content"},
        {"RateUsPopUp", "_noButton"},    {"RateUsPopUp", "_yesButton"}};
    for (const auto& [popUp, field] : parts) {
        // Each round starts from the shipped template and nulls a single field, so the error can
        // only come from that field and not from a hand-written template lacking other parts.
        std::ifstream in(testing_support::SourceContentDir() + "/templates/ui/" + popUp + ".json");
        auto json = nlohmann::ordered_json::parse(in);
        for (auto& component : json["components"])
            if (component["type"] == popUp) component[field] = nullptr;
        // Every pair gets a file of its own, such as BrokenGDPRPopUp_content, so the file name in
        // the error also identifies the case.
        const std::string name = std::string("Broken") + popUp + field;
        WriteContent("templates/ui/" + name + ".json", json.dump());
        try {
            // Loading the template alone must throw. Nothing is instantiated, so a missing part
            // comes to light before any pop-up is asked for.
            Content().Template("ui/" + name);
            // Does not end the test, so one field that is wrongly accepted doesn't hide the
            // results of the remaining pairs.
            ADD_FAILURE() << popUp << "." << field << ": no error";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(e.File().find(name + ".json"), std::string::npos) << e.what();
            EXPECT_NE(e.JsonPath().find(field), std::string::npos) << e.what();
        }
    }
}

// --- The view factory ------------------------------------------------------------------------------

TEST_F(PopUpTest, EachRequestMakesANewPopUpUnderTheRoot) {
    Compose();
    game::IRateUsPopUp* first = PopUps().GetRateUs();
    game::IRateUsPopUp* second = PopUps().GetRateUs();
    EXPECT_NE(first, second);
    for (game::RateUsPopUp* popUp : Live<game::RateUsPopUp>())
        EXPECT_EQ(popUp->GetTransform().Parent(), &Root->GetTransform());
    // Neither pop-up was opened and no frame has run, so both are still there: the request alone
    // makes the object, and Open decides whether it stays.
    EXPECT_EQ(Live<game::RateUsPopUp>().size(), 2u);
    EXPECT_EQ(PopUps().GetReward(), &Reward) << "the one shared reward pop-up";
}

TEST_F(PopUpTest, TheFirstOfTwoEntriesWithOneIdIsUsed) {
    // A second template for RateUs, told apart by its root's name.
    std::ifstream in(testing_support::SourceContentDir() + "/templates/ui/RateUsPopUp.json");
    std::string json((std::istreambuf_iterator<char>(in)), {});
    // 13 is the 11 letters of the name plus its two quotes. The component's type is the same
    // quoted string, so this relies on the root's name coming first in the file; replacing the
    // type instead would break the template.
    json.replace(json.find("\"RateUsPopUp\""), 13, "\"SecondRateUs\"");
    WriteContent("templates/ui/SecondRateUs.json", json);
    WriteContent("assets/config/TwoRateUs.json", R"({"type": "UIViewConfig", "_uiViewPairs": [
        {"Id": "RateUs", "Template": {"template": "ui/RateUsPopUp"}},
        {"Id": "RateUs", "Template": {"template": "ui/SecondRateUs"}}]})");
    Compose("config/TwoRateUs");
    auto* popUp = dynamic_cast<game::RateUsPopUp*>(PopUps().GetRateUs());
    ASSERT_NE(popUp, nullptr);
    // Both entries carry the same component type, so only the root's name tells which template was
    // used.
    EXPECT_EQ(popUp->GetSceneObject().Name(), "RateUsPopUp");
}

TEST_F(PopUpTest, AnIdWithoutAnEntryIsAnInvalidIdAndMakesNothing) {
    WriteContent("assets/config/OnlyRateUs.json", R"({"type": "UIViewConfig", "_uiViewPairs": [
        {"Id": "RateUs", "Template": {"template": "ui/RateUsPopUp"}}]})");
    Compose("config/OnlyRateUs");
    // Counted before the request, so the comparison at the end shows that the failed look-up left
    // no half-made pop-up behind.
    const size_t objects = scene.FindObjectsOfType<engine::UiRect>().size();
    try {
        PopUps().GetGDPR();
        FAIL() << "no error";
    } catch (const engine::ArgumentError& e) {
        // Compares the whole text, including the id that was asked for, not just the kind of
        // error.
        EXPECT_STREQ(e.what(), "Invalide id GDPRP");
    }
    EXPECT_EQ(scene.FindObjectsOfType<engine::UiRect>().size(), objects);
}

} // namespace
} // namespace adstest
