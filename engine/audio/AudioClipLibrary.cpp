/*
 * Caches clips by name in one process-wide table that Get fills on demand. A failed load is stored
 * as null, so it is not read or logged again until SetRoot or Clear empties the table.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Library {
    std::string Root;
    bool RootSet = false;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> Clips; // null: failed once
};
Library& Lib() {
    static Library lib;
    return lib;
}
} // namespace

void AudioClipLibrary::SetRoot(std::string audioDir) {
    Lib().Root = std::move(audioDir);
    Lib().RootSet = true;
    // Clips from the previous folder would otherwise still answer to their names. Pointers that
    // Get returned earlier die here.
    Lib().Clips.clear();
}

const std::string& AudioClipLibrary::Root() {
    Library& lib = Lib();
    // A separate flag lets an empty root given to SetRoot count as set.
    if (!lib.RootSet) {
        lib.Root = DefaultContentFolder("audio");
        lib.RootSet = true;
    }
    return lib.Root;
}

AudioClip* AudioClipLibrary::Get(const std::string& name, const std::string& where) {
    if (name.empty()) return nullptr;
    Library& lib = Lib();
    if (auto it = lib.Clips.find(name); it != lib.Clips.end()) return it->second.get();
    AudioClipLoad load = AudioClip::LoadWav(Root() + "/" + name + ".wav");
    if (!load) Log::Error("{0}audio clip '{1}': {2}", where.empty() ? where : where + ": ", name, load.Error);
    return lib.Clips.emplace(name, std::move(load.Clip)).first->second.get();
}

void AudioClipLibrary::Clear() {
    Lib().Clips.clear();
}

} // namespace engine
