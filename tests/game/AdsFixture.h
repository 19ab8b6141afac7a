#pragma once
// AdsFixture: the real ad network, analytics clients, preference store and device stand-ins on a
// test frame loop (tasks and tweens included), with the analytics written to a data dir of the
// test's own and read back as lines. The network's randomness is set through profiles whose
// rates are 0 or 1, so every outcome is certain.
//
// UiFixture adds a small screen: a canvas with the real UiRoot and PopUps, the real view
// configuration and pop-up templates from the content folder, and a container that binds them as
// the game's installers do, so pop-ups come from the real view factory.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/ContentScene.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/loop/TaskScheduler.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "game/ads_analytics/AnalyticsService.h"
#include "game/core/IInputService.h"
#include "game/ui/PopUps.h"
#include "game/ui/UIViewConfig.h"
#include "game/ui/UIViewFactory.h"
#include "game/ui/UiRoot.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/GameHarness.h"
#include "tests/support/SceneFixture.h"

namespace adstest {

using Lines = std::vector<std::string>;
using engine::platform::AdNetwork;
using engine::platform::AdProfile;

// Fills at once, ads of 1 s, nothing fails, nobody clicks or closes early.
inline AdProfile Quiet() {
    AdProfile p = AdProfile::Fill();
    p.Name = "quiet";
    p.LoadLatency = 0.0f;
    p.AdLength = 1.0f;
    return p;
}

// Quiet with one change.
inline AdProfile QuietWith(const std::function<void(AdProfile&)>& change) {
    AdProfile p = Quiet();
    change(p);
    return p;
}

// The analytics line of an ad event, as AnalyticsLines writes it.
inline std::string AdLine(const std::string& event, const std::string& type, const std::string& placement,
                          const std::string& result, bool connection = true) {
    return event + " ad_type=" + type + " placement=" + placement + " result=" + result +
           " connection=" + (connection ? "true" : "false");
}
inline std::string Available(const std::string& type, const std::string& placement,
                             const std::string& result) {
    return AdLine("video_ads_available", type, placement, result);
}
inline std::string Started(const std::string& type, const std::string& placement, const std::string& result) {
    return AdLine("video_ads_started", type, placement, result);
}
inline std::string Watch(const std::string& type, const std::string& placement, const std::string& result,
                         int level = 1) {
    return AdLine("video_ads_watch", type, placement, result) + " level_number=" + std::to_string(level);
}

class AdsFixture : public engine::test::SceneFixture {
protected:
    AdsFixture() : DataDir(testing_support::FreshDataDir("ads")) {
        engine::Prefs::Open(DataDir);
        engine::platform::Platform::Configure({DataDir, "fill", 7, false, &loop, {}});
        Analytics.Initialize(); // as the start-up does
        engine::TweenManager::Instance().KillAll();
        loop.AddSystem(&engine::TaskScheduler::Instance());
        loop.AddSystem(&engine::TweenManager::Instance());
        engine::Log::SetSink(&AdsFixture::Sink, this);
        Use(Quiet());
    }
    ~AdsFixture() override {
        engine::Log::SetSink(nullptr, nullptr);
        engine::Log::SetLevel(engine::LogLevel::Warning);
        engine::platform::Platform::Shutdown();
        engine::TweenManager::Instance().KillAll();
        engine::TaskScheduler::Instance().Clear();
        engine::Prefs::Close();
        std::filesystem::remove_all(DataDir);
    }

    static AdNetwork& Net() { return AdNetwork::Instance(); }

    // A fresh network on `profile` (units made before this lose their handlers: make them after).
    void Use(const AdProfile& profile, bool simulateViewer = true) {
        Net().Reset(profile, 7, simulateViewer);
        engine::platform::Device::SetInternetReachability(
            profile.Reachable ? engine::platform::NetworkReachability::Reachable
                              : engine::platform::NetworkReachability::NotReachable);
    }

    void RunSeconds(double seconds) { Frames(int(seconds / FrameDelta + 0.5)); }
    // Runs frames until `done` holds, for at most `seconds`; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        for (int i = 0, n = int(seconds / FrameDelta + 0.5); i < n; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // The analytics written so far (the event buffer flushed first), from `prefix` on.
    Lines Written(const std::string& prefix = "") const {
        return testing_support::AnalyticsLines(DataDir, prefix);
    }
    // The lines written after the first `skip`.
    Lines WrittenAfter(size_t skip) const {
        Lines all = Written();
        return Lines(all.begin() + std::min(skip, all.size()), all.end());
    }

    std::string DataDir;
    game::AnalyticsService Analytics;
    std::vector<std::string> LogLines, Warnings;

private:
    static void Sink(engine::LogLevel level, std::string_view text, void* user) {
        auto* self = static_cast<AdsFixture*>(user);
        self->LogLines.emplace_back(text);
        if (level == engine::LogLevel::Warning) self->Warnings.emplace_back(text);
    }
};

// Input as a recording double: the pop-ups switch it.
class RecordingInput : public game::IInputService {
public:
    using Contracts = engine::di::Contracts<game::IInputService>;
    engine::Vector2 Axis() const override { return {0, 0}; }
    bool IsEnable() const override { return Enabled_; }
    engine::Event<>& Enabled() override { return _enabled; }
    engine::Event<>& Disabled() override { return _disabled; }
    void Disable() override {
        Enabled_ = false;
        Switches.push_back("disable");
    }
    void Enable() override {
        Enabled_ = true;
        Switches.push_back("enable");
    }
    bool Enabled_ = true;
    std::vector<std::string> Switches;

private:
    engine::Event<> _enabled, _disabled;
};

// The shared reward pop-up as PopUps hands it out; these tests only ask which one it is.
class SharedRewardPopUp : public game::IRewardPopUpPresenter {
public:
    engine::Event<>& Watched() override { return _watched; }
    engine::Event<>& Declined() override { return _declined; }
    void Show(game::RewardPopUpContent&, bool) override {}
    void Hide() override {}

private:
    engine::Event<> _watched, _declined;
};

class UiFixture : public AdsFixture {
protected:
    // The content the screen needs, copied from the content folder into a folder of the test's own,
    // where tests may add files of their own.
    UiFixture() : _contentDir(std::filesystem::path(DataDir) / "content") {
        const std::filesystem::path source = testing_support::SourceContentDir();
        for (const char* folder : {"templates/ui", "assets/config"}) {
            std::filesystem::create_directories(_contentDir / folder);
            std::filesystem::copy(source / folder, _contentDir / folder,
                                  std::filesystem::copy_options::recursive);
        }
        engine::RegisterEngineTypes(_registry);
        game::RegisterGameTypes(_registry);
        _content = std::make_unique<engine::ContentStore>(_registry, _contentDir.string());
    }

    // The scene's container disposes what it was given (the reward pop-up among them) while those
    // still live.
    ~UiFixture() override { scene.Teardown(); }

    // Writes a content file (path relative to the content folder).
    void WriteContent(const std::string& path, const std::string& json) {
        std::filesystem::create_directories((_contentDir / path).parent_path());
        std::ofstream(_contentDir / path) << json;
    }

    // The canvas with the root and the pop-ups, composed as the scene's UI installer composes it,
    // with the view configuration at `config`.
    void Compose(const std::string& config = "config/UIViewConfig") {
        WriteContent("scenes/Ui.json", R"({"objects": [{"name": "Canvas",
            "components": [{"type": "Canvas"}, {"type": "UiRect"},
                           {"type": "UiRoot", "_popUps": {"ref": "Canvas/PopUps", "component": "PopUps"}}],
            "children": [{"name": "PopUps", "components": [{"type": "UiRect"}, {"type": "PopUps"}]}]}]})");
        auto& c = scene.EnsureSystem<engine::di::Container>();
        engine::Scene::CreationBatch batch(scene); // injected before anything wakes, as in a loaded scene
        _content->LoadScene(scene, "Ui");
        Root = scene.Find("Canvas")->GetComponent<game::UiRoot>();
        c.BindInstance(_content->LoadAsset<game::UIViewConfig>(config)).ToSelf();
        c.BindInstance(*Root).ToInterfacesAndSelf();
        c.Bind<game::IUIViewFactory>().To<game::UIViewFactory>();
        c.BindOptionalInstance<game::ILoadingScreenPresenter>(nullptr).ToSelf();
        c.BindOptionalInstance<game::LevelProgressView>(nullptr).ToSelf();
        c.BindInstance(Reward).ToContracts<game::IRewardPopUpPresenter>();
        c.BindInstance(Analytics).ToInterfaces();
        c.BindInstance(Input).ToInterfaces();
        c.Start();
        Container = &c;
    }
    engine::ContentStore& Content() { return *_content; }
    game::IPopUps& PopUps() { return *Root->PopUps(); }
    // The components of type T in the scene now.
    template <class T> std::vector<T*> Live() { return scene.FindObjectsOfType<T>(); }
    // Presses and releases the named button through hit-testing; the reason on failure.
    std::string Press(const std::string& name) {
        engine::SceneObject* o = scene.FindByName(name);
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!b) return "no button named '" + name + "'";
        std::string why;
        return scene.EnsureSystem<engine::EventSystem>().Click(*b, why) ? std::string() : why;
    }

    SharedRewardPopUp Reward;
    RecordingInput Input;
    game::UiRoot* Root = nullptr;
    engine::di::Container* Container = nullptr;

private:
    std::filesystem::path _contentDir;
    engine::TypeRegistry _registry;
    std::unique_ptr<engine::ContentStore> _content;
};

} // namespace adstest
