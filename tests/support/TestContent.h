#pragma once
// TestContent: the game's own content folder plus templates a test writes as JSON, read through
// one real ContentStore, so test objects are built and checked the way content builds them (and
// may name the game's assets and templates). The folder is made once per test process under the
// temp directory: every subfolder of the game's content, of its assets/ and of its templates/
// links to the game's own; the test's own templates go to templates/test/. Everything loaded is kept for the
// process, as templates are the sources Instantiate copies.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/app/ContentScene.h"
#include "engine/content/ContentStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "game/GameTypes.h"
#include "tests/support/GameHarness.h"

namespace testing_support {

class TestContent {
public:
    static TestContent& Shared() {
        static TestContent content;
        return content;
    }

    engine::ContentStore& Store() { return *_store; }

    // A copy of the game's template at templates/<path>.json.
    engine::SceneObject& Instantiate(const std::string& path, engine::Transform* parent = nullptr) {
        return engine::Instantiate(_store->Template(path), parent);
    }
    // A copy of the template written as `json` (one node), written to a file on first use.
    engine::SceneObject& InstantiateJson(const std::string& json, engine::Transform* parent = nullptr) {
        return engine::Instantiate(TemplateJson(json), parent);
    }
    // The template written as `json`, loaded (and so checked) as content, for a test that copies
    // it its own way (through a container, for one).
    const engine::SceneObject& TemplateJson(const std::string& json) {
        const std::string name = "test/T" + std::to_string(std::hash<std::string>{}(json));
        const std::filesystem::path file = _dir / "templates" / (name + ".json");
        if (!std::filesystem::exists(file)) std::ofstream(file) << json;
        return _store->Template(name);
    }
    template <class T> T& Asset(const std::string& path) { return _store->LoadAsset<T>(path); }
    // Writes `json` as an asset file (on first use) and returns its path for {"asset": ...}.
    std::string AssetJson(const std::string& json) {
        const std::string name = "test/A" + std::to_string(std::hash<std::string>{}(json));
        const std::filesystem::path file = _dir / "assets" / (name + ".json");
        if (!std::filesystem::exists(file)) std::ofstream(file) << json;
        return name;
    }

private:
    TestContent()
        : _dir(std::filesystem::temp_directory_path() /
               ("ironescort-test-content-" + std::to_string(::getpid()))) {
        engine::RegisterEngineTypes(_registry);
        game::RegisterGameTypes(_registry);
        const std::filesystem::path source = std::filesystem::absolute(SourceContentDir());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir / "templates" / "test");
        std::filesystem::create_directories(_dir / "assets" / "test");
        for (const auto& entry : std::filesystem::directory_iterator(source))
            if (entry.path().filename() != "templates" && entry.path().filename() != "assets")
                std::filesystem::create_symlink(entry.path(), _dir / entry.path().filename());
        for (const char* folder : {"templates", "assets"})
            for (const auto& entry : std::filesystem::directory_iterator(source / folder))
                std::filesystem::create_symlink(entry.path(), _dir / folder / entry.path().filename());
        _store = std::make_unique<engine::ContentStore>(_registry, _dir.string());
    }
    ~TestContent() {
        _store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }

    std::filesystem::path _dir;
    engine::TypeRegistry _registry;
    std::unique_ptr<engine::ContentStore> _store;
};

} // namespace testing_support
