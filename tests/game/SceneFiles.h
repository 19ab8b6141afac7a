#pragma once
// SceneFiles: scene files a test writes to a temporary folder of its own and builds into its scene
// through a content store. The folder goes with the object.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/content/ContentError.h"
#include "engine/content/ContentStore.h"

namespace testing_support {

class SceneFiles {
public:
    explicit SceneFiles(const std::string& name)
        : _dir(std::filesystem::temp_directory_path() /
               ("ironescort-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_dir);
    }
    ~SceneFiles() { std::filesystem::remove_all(_dir); }
    SceneFiles(const SceneFiles&) = delete;
    SceneFiles& operator=(const SceneFiles&) = delete;

    const std::filesystem::path& Dir() const { return _dir; }

    // Builds the objects of a scene file's text into `scene`; each text is a file of its own.
    void Load(engine::ContentStore& store, engine::Scene& scene, const std::string& json) {
        const std::string file = (_dir / ("Test" + std::to_string(_files++) + ".json")).string();
        std::ofstream(file) << json;
        store.LoadSceneFile(scene, file);
    }
    // The JSON path such a load fails at, or "loaded" when it does not fail.
    std::string LoadFailure(engine::ContentStore& store, engine::Scene& scene, const std::string& json) {
        try {
            Load(store, scene, json);
        } catch (const engine::ContentError& e) {
            return e.JsonPath();
        }
        return "loaded";
    }

private:
    std::filesystem::path _dir;
    int _files = 0;
};

} // namespace testing_support
