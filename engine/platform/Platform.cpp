/*
 * Ties the platform services to one run of the application. Configure first ends the previous run
 * through Shutdown, then resets each service and attaches the ad network to the frame loop. The
 * loop pointer kept in the shared state lets Shutdown detach it again, so the loop must outlive
 * that call.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/Device.h"
#include "engine/platform/EventReportClient.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/ProgressionAnalytics.h"

namespace engine::platform {
namespace {

struct PlatformState {
    FrameLoop* Loop = nullptr;
    std::string Error;
};

PlatformState g;

} // namespace

void Platform::Configure(const PlatformSettings& settings) {
    // Runs before the log path changes below, so events still buffered from the previous run go to
    // that run's log.
    Shutdown();
    AdProfileResult profile = LoadAdProfile(settings.AdsProfile);
    g.Error = profile.Error;
    if (!profile.Ok()) Log::Error("{0}", profile.Error);

    // Without a window there is no player, so the network is told to simulate the viewer.
    AdNetwork::Instance().Reset(profile.Profile, AdSeed(settings.Seed), !settings.Windowed);
    EventReportClient::Instance().Clear();
    ProgressionAnalytics::Instance().Reset();
    AnalyticsLog::Instance().SetPath(settings.DataDir.empty() ? std::string()
                                                              : settings.DataDir + "/analytics.jsonl");
    Haptics::Reset();
    Device::Reset();
    Device::SetLinkMode(settings.Windowed ? LinkMode::Launch : LinkMode::Record);
    Device::SetInternetReachability(profile.Profile.Reachable ? NetworkReachability::Reachable
                                                              : NetworkReachability::NotReachable);
    Device::SetQuitHandler(settings.Quit);

    g.Loop = settings.Loop;
    if (g.Loop) g.Loop->AddSystem(&AdNetwork::Instance());
    if (profile.Ok()) Log::Debug("platform: ads profile '{0}'", profile.Profile.Name);
}

void Platform::Shutdown() {
    EventReportClient::Instance().Flush();
    // The loop is not owned, and forgetting it afterwards makes a second Shutdown skip the
    // removal.
    if (g.Loop) g.Loop->RemoveSystem(&AdNetwork::Instance());
    g.Loop = nullptr;
    // Handlers may name objects of the ending run; none may be called after this.
    AdNetwork::Instance().Reset(AdNetwork::Instance().Profile(), 0, AdNetwork::Instance().SimulatesViewer());
    Device::SetQuitHandler(nullptr);
}

const std::string& Platform::ConfigurationError() {
    return g.Error;
}

} // namespace engine::platform
