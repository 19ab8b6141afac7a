// The offer buttons on the real scene: a won level withdraws every button that is on screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Instantiate.h"
#include "game/ui/offers/OfferNotification.h"
#include "game/ui/offers/OffersNotificationManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

TEST(OfferButtonsScenario, AWonLevelWithdrawsEveryOfferButtonOnScreen) {
    engine::AppOptions options;
    options.AdsProfile = "nofill";
    GameHarness game(FreshDataDir("offer-buttons"), options);
    ASSERT_EQ(testing_support::ReachStartScreen(game), "");
    ASSERT_EQ(testing_support::StartPlaying(game), "");

    game::OffersNotificationManager* manager = game::OffersNotificationManager::Instance();
    ASSERT_NE(manager, nullptr) << "the scene's manager registered itself";
    // Made as an offer makes its button; the first registered twice, the last timed out already.
    std::vector<engine::Ref<game::OfferNotification>> buttons;
    for (float seconds : {30.0f, 30.0f, 0.5f}) {
        engine::SceneObject& o =
            engine::Instantiate(game.Content().Template("ui/HelicopterFuelIndicator"), &manager->Container());
        auto& button = *o.GetComponent<game::OfferNotification>();
        button.StartTimer(seconds);
        manager->Add(button);
        buttons.emplace_back(&button);
    }
    manager->Add(*buttons[0]);
    game.RunSeconds(1.0);
    for (const auto& button : buttons)
        ASSERT_TRUE(button) << "on screen through play";

    ASSERT_NE(testing_support::WinIntoCheckpoint(game), nullptr);
    for (const auto& button : buttons)
        EXPECT_FALSE(button) << "withdrawn with the finished level";
    EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}
