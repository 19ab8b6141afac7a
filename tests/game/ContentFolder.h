#pragma once
// ContentFolder: a test's own small content folder (templates and assets as JSON files in a fresh
// temporary directory), read through the real content store with every engine and game type
// registered, so what a test builds is wired exactly as the game wires its own templates: fields,
// references inside the template, load checks. A test registers its own doubles with Registry()
// before anything is loaded.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/ContentScene.h"
#include "engine/content/ContentStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "game/GameTypes.h"

namespace combat_test {

class ContentFolder {
public:
    explicit ContentFolder(const std::string& tag)
        : _dir(std::filesystem::temp_directory_path() /
               (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(NextId()))) {
        engine::RegisterEngineTypes(_registry);
        game::RegisterGameTypes(_registry);
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    ~ContentFolder() {
        _store.reset();
        std::filesystem::remove_all(_dir);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    engine::TypeRegistry& Registry() { return _registry; }
    const std::filesystem::path& Dir() const { return _dir; }

    // Writes templates/<name>.json or assets/<name>.json; a file is read when first used.
    void Template(const std::string& name, const std::string& json) {
        Write("templates/" + name + ".json", json);
    }
    void Asset(const std::string& name, const std::string& json) { Write("assets/" + name + ".json", json); }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((_dir / relative).parent_path());
        std::ofstream(_dir / relative) << text;
    }

    // Copies a file of the game's own content folder (assets/anim/RobotTank.json) into this one.
    void CopyFromGame(const std::string& relative) {
        const char* dir = std::getenv("IRONESCORT_CONTENT_DIR");
        const std::filesystem::path from = std::filesystem::path(dir && *dir ? dir : "content") / relative;
        std::filesystem::create_directories((_dir / relative).parent_path());
        std::filesystem::copy_file(from, _dir / relative, std::filesystem::copy_options::overwrite_existing);
    }

    engine::ContentStore& Store() {
        if (!_store) _store = std::make_unique<engine::ContentStore>(_registry, _dir.string());
        return *_store;
    }

    // A copy of the template `name` in the active scene, at `at` with no rotation (under `parent`
    // when given).
    engine::SceneObject& Spawn(const std::string& name, engine::Vector3 at = {},
                               engine::Transform* parent = nullptr) {
        return engine::Instantiate(Store().Template(name), at, engine::math::Identity(), parent);
    }
    // Builds the objects of a scene document ({"objects": [...]}) as roots of `scene`; they wake
    // when the load ends.
    void Load(engine::Scene& scene, const std::string& sceneJson) {
        const std::string file = "scenes/Part" + std::to_string(_parts++) + ".json";
        Write(file, sceneJson);
        Store().LoadSceneFile(scene, (_dir / file).string());
    }

private:
    static int NextId() {
        static int id = 0;
        return ++id;
    }

    engine::TypeRegistry _registry;
    std::filesystem::path _dir;
    std::unique_ptr<engine::ContentStore> _store;
    int _parts = 0;
};

} // namespace combat_test
