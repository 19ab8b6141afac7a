/*
 * Resolves sprite names to PNG files under one root folder and keeps the decoded images in a
 * process-wide cache. Get runs Problem, then decodes, and stores the outcome under the name even
 * when it failed. CheckLoaded applies the same Problem test at load time but throws instead of
 * logging, and decodes nothing. SetRoot and Clear empty the cache, which destroys the images
 * behind pointers Get returned earlier.
 */
#include "engine/ui/SpriteLibrary.h"

#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/LoadCheck.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Library {
    std::string Root;
    bool RootSet = false;
    std::unordered_map<std::string, std::unique_ptr<PixelImage>> Sprites; // null: failed once
};
Library& Lib() {
    static Library lib;
    return lib;
}

// Content names a file by a name, never by a path of its own choosing: no absolute paths, no
// "..", no empty segments, nothing a shell or a file system would read specially.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find("//") != std::string::npos)
        return false;
    // The dot is not in the set, so ".." cannot pass, and neither can an extension: "ui/Gear" is
    // accepted, "ui/Gear.png" is not.
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '/';
        if (!ok) return false;
    }
    return true;
}
} // namespace

void SpriteLibrary::SetRoot(std::string spritesDir) {
    Lib().Root = std::move(spritesDir);
    Lib().RootSet = true;
    // Cached images and failures belong to the previous folder, so they must not answer for the
    // new one.
    Lib().Sprites.clear();
}

const std::string& SpriteLibrary::Root() {
    Library& lib = Lib();
    // The default folder is looked up once, on first need, unless SetRoot came first.
    if (!lib.RootSet) {
        lib.Root = DefaultContentFolder("sprites");
        lib.RootSet = true;
    }
    return lib.Root;
}

std::string SpriteLibrary::FileOf(const std::string& name) {
    return Root() + "/" + name + ".png";
}

std::string SpriteLibrary::Problem(const std::string& name) {
    // The name is checked before any path is built from it, so a rejected name never reaches the
    // file system.
    if (!IsPlainName(name))
        return "sprite name \"" + Excerpt(name) +
               "\" is not a plain name (letters, digits, '_', '-' and '/')";
    // With an error code, a failed file query does not throw and is reported as a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FileOf(name), ec)) return "no sprite file " + FileOf(name);
    return {};
}

const PixelImage* SpriteLibrary::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    Library& lib = Lib();
    // A stored null counts as found, so a broken sprite is neither retried nor logged again until
    // the cache is emptied.
    if (auto it = lib.Sprites.find(name); it != lib.Sprites.end()) return it->second.get();
    std::unique_ptr<PixelImage> image;
    if (std::string problem = Problem(name); !problem.empty()) {
        Log::Error("sprite '{0}': {1}", Excerpt(name), problem);
    } else {
        image = std::make_unique<PixelImage>();
        std::string error;
        if (!PixelImage::LoadPng(FileOf(name), *image, error)) {
            Log::Error("sprite '{0}': {1}", name, error);
            image.reset();
        }
    }
    // The map holds pointers to the images, so the returned address survives later insertions and
    // rehashing.
    return lib.Sprites.emplace(name, std::move(image)).first->second.get();
}

void SpriteLibrary::CheckLoaded(const std::string& name, const std::string& field) {
    // An empty name means no sprite here, although Problem would reject it.
    if (name.empty()) return;
    std::string problem = Problem(name);
    if (problem.empty()) return;
    const std::string& at = LoadCheckPath();
    throw ContentError(LoadCheckFile(), at.empty() ? field : at + "." + field, problem);
}

void SpriteLibrary::Clear() {
    Lib().Sprites.clear();
}

} // namespace engine
