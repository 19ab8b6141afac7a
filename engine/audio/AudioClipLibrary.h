#pragma once
// AudioClipLibrary: the clips of content/audio/, by name ("GunShot" reads GunShot.wav), each
// loaded once on first use and kept for the life of the process. A clip that cannot be loaded is
// reported once as an error naming the file and why, and reads as none afterwards.
// The folder is $IRONESCORT_CONTENT_DIR/audio, else content/audio, until SetRoot names another.
// Main thread only.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLibrary {
public:
    static void SetRoot(std::string audioDir);
    static const std::string& Root();
    // The clip, or null (after one logged error) when it is missing or broken. `where` names who
    // asked (a content file and JSON path) in that error.
    static AudioClip* Get(const std::string& name, const std::string& where = {});
    // Forgets every loaded clip (tests).
    static void Clear();
};

} // namespace engine
