// The timed offer buttons and their holder: buttons made from the helicopter's fuel-indicator
// template under the manager's container, as the offers make them, clicked through hit-testing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRect.h"
#include "game/ui/offers/OfferNotification.h"
#include "game/ui/offers/OffersNotificationManager.h"
#include "tests/game/ScreenFixture.h"

using namespace screentest;
using game::OfferNotification;
using game::OffersNotificationManager;

namespace {

constexpr const char* ContainerAndManager = R"({"name": "Offers", "components": [{"type": "UiRect",
        "AnchorMin": [1, 0.5], "AnchorMax": [1, 0.5], "Pivot": [1, 0.5], "SizeDelta": [220, 700]}]},
    {"name": "Manager", "components": [{"type": "OffersNotificationManager", "_container": {"ref": "Canvas/Offers"}}]})";

class OfferButtons : public ScreenFixture {
protected:
    OfferButtons() { Load(ContainerAndManager); }

    OffersNotificationManager& Manager() { return Get<OffersNotificationManager>("Manager"); }
    // A fuel indicator made under the manager's container, counting `seconds`, with its events
    // counted.
    OfferNotification& Make(float seconds = 10.0f) {
        engine::SceneObject& o =
            engine::Instantiate(Store.Template("ui/HelicopterFuelIndicator"), &Manager().Container());
        OfferNotification& button = *o.GetComponent<OfferNotification>();
        button.StartTimer(seconds);
        const size_t i = Clicks.size();
        Clicks.push_back(0);
        TimeOuts.push_back(0);
        button.Clicked.Subscribe([this, i] { ++Clicks[i]; }, &button);
        button.TimeOut.Subscribe([this, i] { ++TimeOuts[i]; }, &button);
        return button;
    }
    std::string Press(OfferNotification& button) {
        std::string why;
        engine::Button& b = *button.GetSceneObject().GetComponent<engine::Button>();
        return scene.EnsureSystem<engine::EventSystem>().Click(b, why) ? std::string() : why;
    }

    std::vector<int> Clicks;
    std::vector<int> TimeOuts;
};

} // namespace

TEST_F(OfferButtons, AClickIsReportedAndTheEndOfTheCountdownOnceAndNeitherHidesTheButton) {
    OfferNotification& button = Make(1.0f);
    ASSERT_EQ(Press(button), "");
    EXPECT_EQ(Clicks[0], 1);
    EXPECT_EQ(TimeOuts[0], 0);
    Frames(5); // 0.25 s a frame: the countdown ends in the frame after 1 s has passed
    EXPECT_EQ(TimeOuts[0], 1);
    Frames(8);
    EXPECT_EQ(TimeOuts[0], 1) << "once per countdown";
    // Timed out: still on screen and clickable, whatever its owner makes of it.
    EXPECT_TRUE(button.GetSceneObject().ActiveInHierarchy());
    ASSERT_EQ(Press(button), "");
    EXPECT_EQ(Clicks[0], 2);
}

TEST_F(OfferButtons, StartingTheTimerOfACountingButtonCountsAgainFromZero) {
    OfferNotification& button = Make(1.0f);
    Frames(3);
    button.StartTimer(1.0f);
    Frames(4);
    EXPECT_EQ(TimeOuts[0], 0) << "the first countdown would have ended by now";
    Frame();
    EXPECT_EQ(TimeOuts[0], 1);
}

TEST_F(OfferButtons, ADisabledButtonReportsNothing) {
    OfferNotification& button = Make(0.5f);
    button.SetEnabled(false);
    Press(button);
    Frames(6);
    EXPECT_EQ(Clicks[0], 0);
    EXPECT_EQ(TimeOuts[0], 0);
    button.SetEnabled(true);
    ASSERT_EQ(Press(button), "");
    button.StartTimer(0.25f);
    Frames(3);
    EXPECT_EQ(Clicks[0], 1) << "enabled again, one handler each";
    EXPECT_EQ(TimeOuts[0], 1);
}

TEST_F(OfferButtons, TheButtonPulsesUntilStopScalingSettlesItAtScaleOne) {
    OfferNotification& button = Make();
    engine::Transform& t = button.GetTransform();
    button.StartScalingButton();
    // Up to 1.2 and back, on all three axes, without end.
    float top = 1.0f, afterTop = 2.0f;
    for (int i = 0; i < 40; ++i) {
        Frame(0.05);
        const float x = t.LocalScale().x;
        EXPECT_EQ(t.LocalScale(), engine::Vector3(x));
        EXPECT_GE(x, 1.0f - 1e-4f);
        EXPECT_LE(x, 1.2f + 1e-4f);
        if (x > top)
            top = x;
        else if (top > 1.19f)
            afterTop = std::min(afterTop, x);
    }
    EXPECT_GT(top, 1.19f);
    EXPECT_LT(afterTop, 1.05f) << "back (yoyo), and still looping after 2 s";

    button.StopScaling();
    EXPECT_EQ(t.LocalScale(), engine::Vector3(1.0f));
    Frames(4);
    EXPECT_EQ(t.LocalScale(), engine::Vector3(1.0f)) << "the pulse of the notification's own button ended";
    EXPECT_EQ(engine::tween::CompleteAll(t), 0);

    // Whatever scale the notification was left at, it ends at 1.
    t.SetLocalScale(engine::Vector3(0.6f, 0.6f, 0.6f));
    button.StopScaling();
    EXPECT_EQ(t.LocalScale(), engine::Vector3(1.0f));

    // A second start replaces the pulse rather than stacking a second one.
    button.StartScalingButton();
    button.StartScalingButton();
    EXPECT_EQ(engine::tween::KillAll(t), 1);
}

TEST_F(OfferButtons, RemoveDestroysOnlyAListedButton) {
    OfferNotification& listed = Make();
    OfferNotification& never = Make();
    engine::Ref<OfferNotification> listedRef(&listed), neverRef(&never);
    Manager().Add(listed);
    Manager().Remove(never);
    Frame();
    EXPECT_TRUE(neverRef) << "not registered: not destroyed";
    Manager().Remove(listed);
    Frame();
    EXPECT_FALSE(listedRef);
    // Already withdrawn: a second Remove finds nothing.
    OfferNotification& next = Make();
    engine::Ref<OfferNotification> nextRef(&next);
    Manager().Add(next);
    Manager().Remove(never);
    Manager().RemoveAll();
    Frame();
    EXPECT_FALSE(nextRef);
    EXPECT_TRUE(neverRef);
}

TEST_F(OfferButtons, RemoveAllDestroysEveryButtonOnceAndLeavesNoneListed) {
    struct Case {
        int Buttons;
        std::vector<int> Registrations; // button index per Add, in order
    };
    const Case cases[] = {
        {0, {}},
        {3, {0, 1, 2}},
        {2, {0, 1, 0}}, // an owner that added its button twice
        {1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Buttons << " buttons, " << c.Registrations.size() << " adds");
        std::vector<engine::Ref<OfferNotification>> made;
        for (int i = 0; i < c.Buttons; ++i)
            made.emplace_back(&Make());
        for (int i : c.Registrations)
            Manager().Add(*made[size_t(i)]);
        Manager().RemoveAll();
        Frame();
        for (const auto& button : made)
            EXPECT_FALSE(button);
        // The list is empty: the next RemoveAll withdraws only what was added since.
        OfferNotification& later = Make();
        engine::Ref<OfferNotification> laterRef(&later);
        Manager().RemoveAll();
        Frame();
        EXPECT_TRUE(laterRef) << "never added";
        Manager().Add(later);
        Manager().RemoveAll();
        Frame();
        EXPECT_FALSE(laterRef);
    }
}

// The buttons stand in a column in registration order, so a new one never covers an earlier one
// (a press on each reaches that button), and the column closes up when one is withdrawn.
TEST_F(OfferButtons, ButtonsStandInAColumnThatClosesUpWhenOneIsWithdrawn) {
    std::vector<OfferNotification*> buttons = {&Make(), &Make(), &Make()};
    for (OfferNotification* button : buttons)
        Manager().Add(*button);
    Manager().Add(*buttons[1]); // listed twice, placed once
    Frame();
    const auto box = [](OfferNotification* b) { return b->GetComponent<engine::UiRect>()->ScreenBox(); };
    for (size_t i = 1; i < buttons.size(); ++i)
        EXPECT_LT(box(buttons[i]).Max.y, box(buttons[i - 1]).Min.y)
            << "button " << i << " below the one before";
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(Press(*buttons[i]), "") << "button " << i;
    EXPECT_EQ(Clicks, (std::vector<int>{1, 1, 1}));
    const float firstTop = box(buttons[0]).Max.y;
    Manager().Remove(*buttons[0]);
    Frame();
    EXPECT_FLOAT_EQ(box(buttons[1]).Max.y, firstTop);
    EXPECT_LT(box(buttons[2]).Max.y, box(buttons[1]).Min.y);
}

TEST_F(ScreenFixture, AManagerWithoutItsContainerDoesNotLoad) {
    const std::string error =
        LoadError(R"({"name": "Bad", "components": [{"type": "OffersNotificationManager"}]})");
    EXPECT_NE(error.find("components[0]._container: the field is not set"), std::string::npos) << error;
}

TEST_F(ScreenFixture, AnOfferButtonWithoutItsTimerDoesNotLoad) {
    const std::string error = LoadError(R"({"name": "Bad", "components": [)" + RectAt(0.5f, 0.5f, 100, 100) +
                                        R"(, {"type": "Image"}, {"type": "Button"},
        {"type": "OfferNotification", "_button": {"ref": "Canvas/Bad", "component": "Button"}}]})");
    EXPECT_NE(error.find("components[3]._timer: the field is not set"), std::string::npos) << error;
}

TEST_F(ScreenFixture, OnlyTheFirstLiveManagerIsTheInstanceAndADestroyedOneMakesRoomForTheNext) {
    Load(
        std::string(ContainerAndManager) +
        R"(, {"name": "Second", "components": [{"type": "OffersNotificationManager", "_container": {"ref": "Canvas/Offers"}}]})");
    OffersNotificationManager& first = Get<OffersNotificationManager>("Manager");
    EXPECT_EQ(OffersNotificationManager::Instance(), &first);
    engine::Destroy(first.GetSceneObject());
    Frame();
    EXPECT_EQ(OffersNotificationManager::Instance(), nullptr)
        << "the registration reads as none, not the second";
    // A manager that wakes with no live one registered takes the place.
    engine::SceneObject& third = engine::Instantiate(Object("Second"), &Object("Offers").GetTransform());
    EXPECT_EQ(OffersNotificationManager::Instance(), third.GetComponent<OffersNotificationManager>());
}
