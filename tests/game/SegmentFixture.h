#pragma once
// Small segment templates written to a temporary content folder, loaded through the real content
// store and built by the real factory and spawner in a test scene with its own container. Each
// segment carries the game's own base (as the first segment's template holds it), with the
// templates and assets it names copied from the game's content.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TokenFixture.h"
#include "UnitDoubles.h"

#include "engine/app/ContentScene.h"
#include "engine/content/ContentStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/loop/TaskScheduler.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/core/SaveLoadService.h"
#include "game/world/EnvironmentFactory.h"
#include "game/world/EnvironmentSpawner.h"
#include "tests/support/ContentFiles.h"
#include "tests/support/GameHarness.h"
#include "tests/support/SceneFixture.h"
#include <nlohmann/json.hpp>

namespace segmenttest {

// Where a segment's base goes in SegmentJson's text; SegmentFixture::Write puts the game's base
// there (the text is made before any test runs, when the game's content may not be at hand).
inline const std::string BaseMarker = R"({"name": "Base", "components": [{"type": "MilitaryBase"}]})";

// The base of the game's first segment template, as its JSON text (its references name
// "Base/..." and the segment's "RedArmy", as in every segment here).
inline const std::string& GameBaseJson() {
    static const std::string text = [] {
        std::ifstream in(std::filesystem::path(testing_support::SourceContentDir()) /
                         "templates/world/Segment0.json");
        const nlohmann::json segment = nlohmann::json::parse(in);
        for (const nlohmann::json& child : segment.at("children"))
            if (child.value("name", "") == "Base") return child.dump();
        throw std::runtime_error("the game's Segment0 template has no Base");
    }();
    return text;
}

// One segment template: `id`, `length`, a route of `points` (along z, 10 apart) and walls of
// `rocks` rocks each; its red army holds one squad of one tower (a recording double). The root
// sits at (1, 0.5, 0), so placement shows what it keeps.
inline std::string SegmentJson(int id, float length, int points = 4, int rocks = 2) {
    auto ref = [](const std::string& path, const std::string& component = {}) {
        return "{\"ref\": \"" + path + "\"" +
               (component.empty() ? "" : ", \"component\": \"" + component + "\"") + "}";
    };
    auto wall = [&](const std::string& name, bool active) {
        std::string rockRefs, rockNodes;
        for (int i = 0; i < rocks; ++i) {
            rockRefs += (i ? ", " : "") + ref(name + "/Rock" + std::to_string(i));
            rockNodes += std::string(i ? ", " : "") + "{\"name\": \"Rock" + std::to_string(i) + "\"}";
        }
        return "{\"name\": \"" + name + "\", \"active\": " + (active ? "true" : "false") +
               ", \"components\": [{\"type\": \"BoxCollider\"}, {\"type\": \"RockWall\", \"_rocks\": [" +
               rockRefs + "], \"_collider\": " + ref(name, "BoxCollider") + "}], \"children\": [" +
               rockNodes + "]}";
    };
    std::string pointRefs, pointNodes;
    for (int i = 0; i < points; ++i) {
        pointRefs += (i ? ", " : "") + ref("Route/P" + std::to_string(i));
        pointNodes += std::string(i ? ", " : "") + "{\"name\": \"P" + std::to_string(i) +
                      "\", \"transform\": {\"position\": [0, 0, " + std::to_string(5 + 10 * i) + "]}}";
    }
    return "{\"name\": \"Segment" + std::to_string(id) + "\", \"transform\": {\"position\": [1, 0.5, 0]}, " +
           "\"components\": [{\"type\": \"GameEnvironment\", \"_id\": " + std::to_string(id) +
           ", \"_lenght\": " + std::to_string(length) +
           ", \"_militaryBase\": " + ref("Base", "MilitaryBase") +
           ", \"_redArmy\": " + ref("RedArmy", "RedArmy") + ", \"_tankWaypath\": " + ref("Route", "Waypath") +
           ", \"_nextLevelRockWall\": " + ref("NextWall", "RockWall") +
           ", \"_currentLevelRockWall\": " + ref("CurrentWall", "RockWall") +
           ", \"_tankRespawnPoint\": " + ref("Respawn") + ", \"_startPoint\": " + ref("Start") + "}], " +
           "\"children\": [" + BaseMarker + ", " +
           "{\"name\": \"RedArmy\", \"components\": [{\"type\": \"RedArmy\", \"_squads\": [" +
           ref("RedArmy/Squad", "RedArmySquad") +
           "]}], \"children\": [{\"name\": \"Squad\", \"components\": [{\"type\": \"RedArmySquad\", \"_towers\": [" +
           ref("RedArmy/Squad/Tower", "RecordingTower") +
           "]}], \"children\": [{\"name\": \"Tower\", \"components\": [{\"type\": \"RecordingTower\"}]}]}]}, " +
           "{\"name\": \"Route\", \"components\": [{\"type\": \"Waypath\", \"_pathes\": [" + pointRefs +
           "]}], \"children\": [" + pointNodes + "]}, " + wall("CurrentWall", false) + ", " +
           wall("NextWall", true) + ", {\"name\": \"Respawn\"}, {\"name\": \"Start\"}]}";
}

struct Template {
    int Id;
    float Length;
};

class SegmentFixture : public engine::test::SceneFixture {
protected:
    SegmentFixture()
        : _dir(std::filesystem::temp_directory_path() / ("segments-" + std::to_string(::getpid()))) {
        engine::RegisterEngineTypes(_registry);
        game::RegisterGameTypes(_registry);
        combat_test::RegisterUnitDoubles(_registry);
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir / "templates");
        testing_support::CopyNamedContent(GameBaseJson(), _dir);
        engine::Prefs::OpenFile(":memory:");
        engine::TweenManager::Instance().KillAll();
        loop.AddSystem(&engine::TaskScheduler::Instance());
        loop.AddSystem(&engine::TweenManager::Instance());
        engine::Log::SetSink(&SegmentFixture::Sink, this);
    }
    ~SegmentFixture() override {
        engine::Log::SetSink(nullptr, nullptr);
        engine::TweenManager::Instance().KillAll();
        engine::TaskScheduler::Instance().Clear();
        engine::Prefs::Close();
        std::filesystem::remove_all(_dir);
    }

    void Write(const std::string& name, std::string json) {
        if (const size_t at = json.find(BaseMarker); at != std::string::npos)
            json.replace(at, BaseMarker.size(), GameBaseJson());
        std::ofstream(_dir / "templates" / (name + ".json")) << json;
    }
    engine::ContentStore& Content() {
        if (!_content) _content = std::make_unique<engine::ContentStore>(_registry, _dir.string());
        return *_content;
    }

    // Writes the templates, loads them in this order and composes the scene around a spawner.
    void Compose(const std::vector<Template>& templates) {
        for (size_t i = 0; i < templates.size(); ++i) {
            const std::string name = engine::Format("T{0}", i);
            Write(name, SegmentJson(templates[i].Id, templates[i].Length));
            Environments.push_back(Content().Template(name).GetComponent<game::GameEnvironment>());
        }
        auto& c = scene.EnsureSystem<engine::di::Container>();
        c.BindInstance(Saves).ToInterfaces();
        c.BindInstance(Environments).ToSelf();
        c.Bind<game::EnvironmentFactory>().ToInterfaces();
        BindArmyServices(c);
        if (MoreBindings) MoreBindings(c);
        engine::Scene::CreationBatch batch(scene); // injected before it wakes, as in a loaded scene
        Spawner = &scene.CreateObject("EnvironmentSpawner").AddComponent<game::EnvironmentSpawner>();
        c.BindInstance(*Spawner).ToInterfaces();
        c.Start();
        Container = &c;
    }
    // The loading step with `savedId` in the record, run to its end.
    void Load(int savedId) {
        Storage->EnvironmentData().Id = savedId;
        Spawner->LoadAsync().Forget();
        Frames(2);
    }
    // What a segment's squads are injected with: an advertising service the tests never reach, no
    // analytics, a token stack that only raises Added.
    void BindArmyServices(engine::di::Container& c) {
        c.BindInstance(_noAds).ToContracts<game::IAdvertisingService>();
        c.BindOptionalInstance<game::IAnalyticsService>(nullptr);
        c.BindInstance(Stack).ToContracts<game::ITokensStack>();
    }
    std::string SavedRecord() const { return engine::Prefs::GetString("EnvironmentData", "(none)"); }

    std::shared_ptr<ZorvikGames::Save::EnvironmentStorage> Storage =
        std::make_shared<ZorvikGames::Save::EnvironmentStorage>();
    std::shared_ptr<ZorvikGames::Save::SaveLoadService> Saves =
        std::make_shared<ZorvikGames::Save::SaveLoadService>(
            std::vector<std::shared_ptr<ZorvikGames::Save::ISaveStorage>>{Storage});
    std::vector<engine::Ref<game::GameEnvironment>> Environments;
    game::EnvironmentSpawner* Spawner = nullptr;
    engine::di::Container* Container = nullptr;
    std::vector<std::string> Warnings, Errors;
    // Bindings a test adds to the container before it starts.
    std::function<void(engine::di::Container&)> MoreBindings;

    combat_test::AddedOnlyStack& Stack = scene.CreateObject("Stack").AddComponent<combat_test::AddedOnlyStack>();

private:
    class NoAds : public game::IAdvertisingService {
    public:
        engine::Task<> LoadAsync() override { co_return; }
        game::IInterstitialAd& Interstitial() override { throw std::logic_error("not used"); }
        game::IRewardedAd& Rewarded() override { throw std::logic_error("not used"); }
        game::IBannerAd& Banner() override { throw std::logic_error("not used"); }
    };
    NoAds _noAds;
    static void Sink(engine::LogLevel level, std::string_view text, void* user) {
        auto* self = static_cast<SegmentFixture*>(user);
        if (level == engine::LogLevel::Warning) self->Warnings.emplace_back(text);
        if (level >= engine::LogLevel::Error) self->Errors.emplace_back(text);
    }

    engine::TypeRegistry _registry;
    std::filesystem::path _dir;
    std::unique_ptr<engine::ContentStore> _content;
};

} // namespace segmenttest
