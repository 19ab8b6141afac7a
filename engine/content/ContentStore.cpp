/*
 * Turns content names into files, parses them and hands the JSON to an ObjectBuilder, which works
 * in two steps: build the objects, then Finish. Every name goes through ContentKey, so one file
 * has one cache key. Templates and assets are built against the store's own inert scene and looked
 * up by key first, while a scene is parsed and built anew on each load. A failed template or asset
 * is taken out of its cache before the error goes on to the caller.
 */
#include "engine/content/ContentStore.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/JsonParse.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Errors.h"
#include "engine/core/FileText.h"
#include "engine/core/Format.h"

namespace engine {
using namespace content_detail;

namespace {

// Far above any authored file (the largest is well under 1 MB), far below what takes minutes.
constexpr std::uintmax_t MaxContentFileBytes = 64u << 20;

std::vector<std::string> JsonFilesUnder(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    // A missing folder counts as an empty one, so a content folder without templates, for
    // instance, still passes CheckAll.
    if (!std::filesystem::is_directory(dir, ec)) return files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(std::filesystem::relative(it->path(), dir).generic_string());
    // Directory order is unspecified; sorting makes the check order, and so the first error
    // thrown, repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::unique_ptr<Json> ParseJsonFile(const std::string& file) {
    std::string text;
    // ReadFileText returns the reason for a failure, and an empty string means success.
    if (std::string why = ReadFileText(file, MaxContentFileBytes, text); !why.empty())
        throw ContentError(file, "", why);
    return std::make_unique<Json>(ParseJsonText(text, file));
}

// Brings a path to its one cache key: "units/Tank.json" and "units/Tank" both give "units/Tank".
// Paths that could lead out of the content folder by a leading slash or a ".." step throw
// ArgumentError.
std::string ContentKey(const std::string& path) {
    std::string key = path;
    if (key.size() > 5 && key.compare(key.size() - 5, 5, ".json") == 0) key.resize(key.size() - 5);
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string::npos)
        throw ArgumentError("\"" + Excerpt(path) +
                            "\" is not a content path (relative, with '/' between folders)");
    // For "units/Tank" the steps are "units" from 0 and "Tank" from 6. The bound includes
    // key.size() so that "units/" gets a second, empty step at 6 and is rejected.
    for (size_t start = 0; start <= key.size();) {
        size_t slash = key.find('/', start);
        std::string step = key.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (step.empty() || step == "." || step == "..")
            throw ArgumentError("\"" + Excerpt(path) +
                                "\" is not a content path (no empty, \".\" or \"..\" steps)");
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return key;
}

const Json& ContentStore::Impl::Document(const std::string& file) {
    auto it = Documents.find(file);
    if (it != Documents.end()) return *it->second;
    // The parse runs before the insertion, so a file that fails to parse leaves no entry and is
    // read again next time.
    return *Documents.emplace(file, ParseJsonFile(file)).first->second;
}

ContentStore::ContentStore(const TypeRegistry& registry, std::string contentDir)
    : _impl(std::make_unique<Impl>(registry, std::move(contentDir))) {
    _impl->TemplateScene = std::make_unique<Scene>("Templates");
    // Never ended: nothing in the template scene wakes, so templates stay inert sources.
    _impl->TemplateScene->BeginCreationBatch();
}

ContentStore::~ContentStore() = default;

const TypeRegistry& ContentStore::Registry() const { return _impl->Registry; }
const std::string& ContentStore::ContentDir() const { return _impl->Dir; }

std::string ContentStore::SceneFile(const std::string& name) const {
    return _impl->Dir + "/scenes/" + ContentKey(name) + ".json";
}
std::string ContentStore::TemplateFile(const std::string& path) const {
    return _impl->Dir + "/templates/" + ContentKey(path) + ".json";
}
std::string ContentStore::AssetFile(const std::string& path) const {
    return _impl->Dir + "/assets/" + ContentKey(path) + ".json";
}

void ContentStore::LoadScene(Scene& scene, const std::string& name) {
    std::string file;
    try {
        file = SceneFile(name);
    } catch (const std::invalid_argument& e) {
        // A bad name becomes a ContentError like other load failures, with the name in the file's
        // place because no path could be made.
        throw ContentError(name, "", e.what());
    }
    LoadSceneFile(scene, file);
}

void ContentStore::LoadSceneFile(Scene& scene, const std::string& file) {
    // Parsed before the batch opens, so an unreadable file leaves the scene untouched.
    std::unique_ptr<Json> doc = ParseJsonFile(file);
    // Not a scoped batch: after an error the half-built objects must never wake.
    scene.BeginCreationBatch();
    ObjectBuilder builder(*this, scene);
    builder.BuildScene(*doc, file);
    builder.Finish();
    // Reached only on success, after Finish, so objects do not wake with unresolved references.
    scene.EndCreationBatch();
}

SceneObject& ContentStore::Template(const std::string& path) {
    std::string key = ContentKey(path);
    auto it = _impl->Templates.find(key);
    if (it != _impl->Templates.end()) return *it->second;
    std::string file = TemplateFile(key);
    const Json& doc = _impl->Document(file);
    ObjectBuilder builder(*this, *_impl->TemplateScene);
    SceneObject& root = builder.BuildTemplate(doc, file);
    // Known before its references resolve, so templates may name each other.
    _impl->Templates[key] = &root;
    try {
        builder.Finish();
    } catch (...) {
        // Without this, the next call would find the key and return a root whose references were
        // never fully resolved.
        _impl->Templates.erase(key);
        throw;
    }
    return root;
}

Asset& ContentStore::LoadAsset(const std::string& path) {
    std::string key = ContentKey(path);
    auto it = _impl->Assets.find(key);
    if (it != _impl->Assets.end()) return *it->second;
    std::string file = AssetFile(key);
    std::unique_ptr<Json> doc = ParseJsonFile(file);
    ObjectBuilder builder(*this, *_impl->TemplateScene);
    try {
        Asset& asset = builder.BuildAsset(*doc, file, key);
        builder.Finish();
        return asset;
    } catch (...) {
        // A failed asset must not be found by a later call; erasing a key that was never entered
        // does nothing.
        _impl->Assets.erase(key);
        throw;
    }
}

std::vector<std::string> ContentStore::CheckAll() {
    std::vector<std::string> checked;
    for (const std::string& rel : JsonFilesUnder(_impl->Dir + "/assets")) {
        // The relative path still ends in ".json"; ContentKey strips it, here and in AssetFile.
        // Assets already loaded come from the cache and are not read again.
        LoadAsset(rel);
        checked.push_back(AssetFile(rel));
    }
    for (const std::string& rel : JsonFilesUnder(_impl->Dir + "/templates")) {
        Template(rel);
        checked.push_back(TemplateFile(rel));
    }
    for (const std::string& rel : JsonFilesUnder(_impl->Dir + "/scenes")) {
        Scene scene("check");
        // LoadSceneFile closes the batch it opens itself; this outer one keeps the scene asleep
        // after that.
        scene.BeginCreationBatch(); // never ended: the check builds the scene but wakes nothing
        LoadSceneFile(scene, SceneFile(rel));
        checked.push_back(SceneFile(rel));
    }
    return checked;
}

} // namespace engine
