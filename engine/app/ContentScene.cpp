#include "engine/app/ContentScene.h"

#include "engine/app/InputScript.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioTypes.h"
#include "engine/di/SceneComposition.h"
#include "engine/fx/FxTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Ease.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiTypes.h"

namespace engine {

ContentScene::ContentScene(std::string contentDir) : _store(std::make_unique<ContentStore>(_registry, std::move(contentDir))) {
    // Sound sources name their clips; the clips live beside the JSON content.
    AudioClipLibrary::SetRoot(_store->ContentDir() + "/audio");
    // Images name their sprites the same way.
    SpriteLibrary::SetRoot(_store->ContentDir() + "/sprites");
}

std::unique_ptr<Scene> ContentScene::Build(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    Scene* previousActive = Scene::Active();
    try {
        // Not a scoped batch: a scene that fails to load or compose is discarded unwoken.
        scene->BeginCreationBatch();
        _store->LoadScene(*scene, name);
        di::ComposeScene(*scene);
        // Wake hooks that instantiate (without a parent) must land in this scene.
        Scene::SetActive(scene.get());
        scene->EndCreationBatch();
        di::InitializeScene(*scene);
    } catch (...) {
        Scene::SetActive(previousActive);
        throw;
    }
    return scene;
}

std::vector<std::string> ContentScene::CheckAll(const std::string& startScene) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(ContentDir(), ec)) throw ContentError(ContentDir(), "", "no content folder here");
    const std::string start = _store->SceneFile(startScene);
    if (!fs::is_regular_file(start, ec)) throw ContentError(start, "", "the start scene is missing");
    std::vector<std::string> files = _store->CheckAll();
    // Clips and sprites are read when played or drawn; a check reads them all now, and a broken
    // one logs its error here.
    auto loadAll = [&](const std::string& root, const char* extension, auto load) {
        std::vector<fs::path> found;
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->path().extension() == extension) found.push_back(it->path());
        std::sort(found.begin(), found.end());
        for (const fs::path& file : found) {
            load(fs::relative(file, root).replace_extension().generic_string());
            files.push_back(file.string());
        }
    };
    loadAll(AudioClipLibrary::Root(), ".wav", [](const std::string& name) { AudioClipLibrary::Get(name); });
    loadAll(SpriteLibrary::Root(), ".png", [](const std::string& name) { SpriteLibrary::Get(name); });
    return files;
}

Application::SceneFactory ContentScene::Factory() {
    return [this](const std::string& name) { return Build(name); };
}

std::string ResolveContentDir(const AppOptions& options) {
    if (!options.ContentDir.empty()) return options.ContentDir;
    if (const char* env = std::getenv("IRONESCORT_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    if (std::filesystem::is_directory(IRONESCORT_CONTENT_DIR, ec)) return IRONESCORT_CONTENT_DIR;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return (exe.parent_path() / "content").string();
    return "content";
}

namespace {
// Eases are named in content as the tween module names them ("OutBack").
void RegisterEaseNames() {
    std::vector<std::pair<std::string, int64_t>> names;
    for (int i = 0; i <= int(Ease::InOutBounce); ++i)
        names.emplace_back(ease::Name(Ease(i)), i);
    content_detail::RegisterEnumNames(typeid(Ease), TypeNameOf<Ease>(), std::move(names));
}
} // namespace

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterAnimTypes(registry);
    RegisterFxTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterNavTypes(registry);
    RegisterAudioTypes(registry);
    RegisterUiTypes(registry);
    registry.RegisterComponent<ScriptAvatar>();
    RegisterRenderTypes(registry);
    RegisterEaseNames();
}

} // namespace engine
