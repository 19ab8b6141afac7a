// The ad package's banner demo: its button toggles the package manager's banner, and without a
// manager it says so and changes nothing.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "game/ads_analytics/AdsManager.h"
#include "game/ads_analytics/ShowBannerExample.h"

namespace adstest {
namespace {

class BannerDemo : public AdsFixture {
protected:
    // Adds the demo component to a new object and leaves the manager to the test, which decides
    // whether one exists by the time of the click.
    Pelmar_Demo::ShowBannerExample& Button() {
        return scene.CreateObject("BannerButton").AddComponent<Pelmar_Demo::ShowBannerExample>();
    }
};

TEST_F(BannerDemo, EachClickShowsOrHidesTheManagersBannerAtTheBottomCentre) {
    scene.CreateObject("AdsManager").AddComponent<Pelmar::AdsManager>();
    ASSERT_TRUE(Pelmar::AdsManager::Exist());
    auto& button = Button();
    button.OnBannerButtonClick();
    EXPECT_TRUE(button.BannerIsShown());
    const engine::platform::BannerView* banner = Net().Banner("demo-banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Position, engine::platform::BannerPosition::BottomCenter);
    EXPECT_TRUE(banner->Visible);
    button.OnBannerButtonClick();
    EXPECT_FALSE(button.BannerIsShown());
    // Looked up anew after the second click: the entry is still there, just no longer visible, so
    // hiding does not remove the banner.
    EXPECT_FALSE(Net().Banner("demo-banner")->Visible);
    button.OnBannerButtonClick();
    EXPECT_TRUE(Net().Banner("demo-banner")->Visible);
    EXPECT_TRUE(Warnings.empty()) << "one banner, made once";
}

TEST_F(BannerDemo, WithoutAManagerItSaysSoAndChangesNothing) {
    // Exist() is a static query, so a manager left over from another test would stop this one
    // here, before the click.
    ASSERT_FALSE(Pelmar::AdsManager::Exist());
    auto& button = Button();
    button.OnBannerButtonClick();
    EXPECT_FALSE(button.BannerIsShown());
    // The whole list is compared, so a second warning fails too.
    EXPECT_EQ(Warnings, (std::vector<std::string>{"AdsManager does not exist!"}));
}

} // namespace
} // namespace adstest
