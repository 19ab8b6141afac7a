// ironescort: parses the flags, registers the content types and runs the game from content/.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ContentScene.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"

namespace {

constexpr const char* StartScene = "Main";

// Every type a content file may name.
void RegisterTypes(engine::TypeRegistry& registry) {
    engine::RegisterEngineTypes(registry);
    game::RegisterGameTypes(registry);
}

// A file that loads but logged an error on the way (a clip that cannot be read) fails the check
// too: the game would start, but not play as authored. Each such error is already its own line.
int CheckContent(engine::ContentScene& content) {
    try {
        const int errors = engine::Log::ErrorCount();
        size_t files = content.CheckAll(StartScene).size();
        if (engine::Log::ErrorCount() > errors) return 1;
        std::printf("content: %zu files load\n", files);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ironescort: %s\n", e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::AppOptions options;
    engine::ParseResult parsed = engine::ParseCommandLine(args, options);
    if (parsed.Outcome == engine::ParseResult::Help) {
        std::fputs(parsed.Message.c_str(), stdout);
        return 0;
    }
    if (parsed.Outcome == engine::ParseResult::Error) {
        std::fprintf(stderr, "ironescort: %s\n", parsed.Message.c_str());
        return 2;
    }
    // Before the Application, so the shared assets and templates outlive every scene.
    engine::ContentScene content(engine::ResolveContentDir(options));
    try {
        RegisterTypes(content.Registry());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ironescort: %s\n", e.what());
        return 1;
    }
    if (options.CheckContent) return CheckContent(content);
    engine::Application app(options);
    app.SetSceneFactory(content.Factory());
    return app.Run(StartScene);
}
