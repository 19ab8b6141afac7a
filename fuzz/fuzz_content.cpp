// Any bytes as a content file of the real game: a scene beside the real templates and assets,
// an asset, and a saved record, with every engine and game type registered. Whatever the bytes,
// the loader answers with a ContentError (or a record error) naming where it stopped: any other
// exception, a crash, a hang or a runaway allocation is a finding.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/app/ContentScene.h"
#include "engine/content/Record.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"
#include "game/core/SaveModels.h"

namespace {

namespace fs = std::filesystem;

// A content folder of its own: the game's templates, assets and clips, and the fuzzed file.
struct FuzzContent {
    fs::path Dir = fs::temp_directory_path() / ("ironescort-fuzz-" + std::to_string(::getpid()));
    std::unique_ptr<engine::ContentScene> Content;

    FuzzContent() {
        fs::remove_all(Dir);
        fs::create_directories(Dir / "scenes");
        const fs::path source = IRONESCORT_FUZZ_CONTENT_DIR;
        for (const char* part : {"templates", "audio"})
            fs::create_directory_symlink(source / part, Dir / part);
        // Assets get a folder of their own, so the fuzzed asset sits beside the real ones.
        fs::create_directories(Dir / "assets");
        for (const auto& entry : fs::directory_iterator(source / "assets"))
            fs::create_directory_symlink(entry.path(), Dir / "assets" / entry.path().filename());
        Content = std::make_unique<engine::ContentScene>(Dir.string());
        engine::RegisterEngineTypes(Content->Registry());
        game::RegisterGameTypes(Content->Registry());
        engine::Log::SetLevel(engine::LogLevel::Off);
    }
    ~FuzzContent() {
        Content.reset();
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    void Write(const fs::path& file, const uint8_t* data, size_t size) const {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), size);
    }
};

FuzzContent& Fixture() {
    static FuzzContent fixture;
    return fixture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzContent& f = Fixture();
    f.Write(f.Dir / "scenes" / "Fuzz.json", data, size);
    {
        engine::Scene scene("Fuzz");
        scene.BeginCreationBatch(); // never ended: the loaded objects never wake
        try {
            f.Content->Store().LoadScene(scene, "Fuzz");
        } catch (const engine::ContentError&) {
        }
    }
    {
        // A store of its own: assets are kept once loaded, and this one must be read afresh.
        f.Write(f.Dir / "assets" / "Fuzz.json", data, size);
        engine::ContentStore store(f.Content->Registry(), f.Dir.string());
        try {
            store.LoadAsset("Fuzz");
        } catch (const engine::ContentError&) {
        }
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)engine::RecordFromJson<ZorvikGames::SaveModels::CommanderData>(text);
    return 0;
}
