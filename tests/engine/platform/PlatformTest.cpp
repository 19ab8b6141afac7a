/*
 * Builds headless Applications and checks how they set up and tear down the platform services.
 * Constructing an Application applies its options to the Platform, AdNetwork, AnalyticsLog and
 * Device singletons, so the tests read those directly afterwards. Frames are then stepped by hand
 * or the whole run is left to Run, whose return value tells success from a bad configuration.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"

namespace engine::platform::test {
namespace {

namespace fs = std::filesystem;

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dataDir = fs::temp_directory_path() / ("ironescort-platform-" + std::to_string(getpid()));
        fs::remove_all(_dataDir);
    }
    void TearDown() override { fs::remove_all(_dataDir); }

    // Any scene name yields a plain Scene, so no game content is needed. MaxSeconds bounds the
    // run, which lets Run return by itself.
    std::unique_ptr<Application> MakeApp(const std::string& ads) {
        AppOptions options;
        options.Mode = RunMode::Headless;
        options.DataDir = _dataDir.string();
        options.AdsProfile = ads;
        options.Seed = 5;
        options.MaxSeconds = 1.0;
        options.Speed = 0;
        options.Level = LogLevel::Warning;
        auto app = std::make_unique<Application>(options);
        app->SetSceneFactory([](const std::string& name) { return std::make_unique<Scene>(name); });
        return app;
    }

    fs::path _dataDir;
};

TEST_F(PlatformTest, ABadProfileStopsTheRunWithOneLineNamingIt) {
    int errors = Log::ErrorCount();
    // The error is logged during construction and kept in ConfigurationError; Run then returns 1.
    auto app = MakeApp("bogus");
    EXPECT_EQ(Platform::ConfigurationError(),
              "unknown ads profile 'bogus' (expected fill, nofill, flaky, offline or a .json file)");
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_EQ(app->Run("Main"), 1);
    // Stepwise tools still get working stand-ins.
    EXPECT_EQ(AdNetwork::Instance().Profile().Name, "fill");
}

TEST_F(PlatformTest, EachNamedProfileRuns) {
    for (const char* name : {"fill", "nofill", "flaky", "offline"}) {
        SCOPED_TRACE(name);
        // The app is destroyed at the end of each pass, so the next profile is applied by a new
        // Application.
        auto app = MakeApp(name);
        EXPECT_TRUE(Platform::ConfigurationError().empty());
        EXPECT_EQ(AdNetwork::Instance().Profile().Name, name);
        EXPECT_EQ(Device::InternetReachability(), std::string(name) == "offline"
                                                      ? NetworkReachability::NotReachable
                                                      : NetworkReachability::Reachable);
        EXPECT_EQ(app->Run("Main"), 0);
    }
}

TEST_F(PlatformTest, TheApplicationDeliversAdEventsAndTheNetworkStartsAgainAfterAReload) {
    auto app = MakeApp("fill");
    EXPECT_EQ(AnalyticsLog::Instance().Path(), (_dataDir / "analytics.jsonl").string());
    EXPECT_EQ(Device::GetLinkMode(), LinkMode::Record); // headless: links are recorded
    app->LoadSceneNow("Main");
    int reports = 0;
    // The subscription is made once and outlives the scene reload, as the count of 2 at the end
    // shows.
    AdNetwork::Instance().Initialized.Subscribe([&](const SdkConfiguration&) { ++reports; });
    AdNetwork::Instance().SetSdkKey("key");
    AdNetwork::Instance().Initialize();
    app->StepFrame();
    EXPECT_EQ(reports, 1);
    app->LoadSceneNow("Main");
    // After the reload a second Initialize reports again, without the SDK key being set anew. The
    // count is read after StepFrame because the application delivers the ad events during a frame.
    AdNetwork::Instance().Initialize();
    app->StepFrame();
    EXPECT_EQ(reports, 2);
}

TEST_F(PlatformTest, DeviceQuitEndsTheRunAndShutdownDropsHandlers) {
    auto app = MakeApp("fill");
    app->LoadSceneNow("Main");
    // The app has connected itself to Device, so a quit requested there shows up as its own
    // QuitRequested.
    Device::Quit();
    EXPECT_TRUE(app->QuitRequested());
    AdNetwork::Instance().Initialized.Subscribe([](const SdkConfiguration&) {});
    // Destroying the app has to drop subscribers and queued events, or they would carry over into
    // the next Application in this process.
    app.reset();
    EXPECT_TRUE(AdNetwork::Instance().Initialized.Empty());
    EXPECT_EQ(AdNetwork::Instance().PendingEventCount(), 0u);
}

TEST(PlatformSeedTest, AdsDrawFromTheirOwnStreamDerivedFromTheRunSeed) {
    // The ad seed must differ from the run seed, or both generators would produce the same
    // sequence, and must still vary with it.
    EXPECT_NE(Platform::AdSeed(1), 1u);
    EXPECT_NE(Platform::AdSeed(1), Platform::AdSeed(2));
}

} // namespace
} // namespace engine::platform::test
