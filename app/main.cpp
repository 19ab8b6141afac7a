// ironescort: parses the flags, registers the content types and runs the game from content/.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ContentScene.h"
#include "game/GameTypes.h"

namespace {

// Every type a content file may name.
void RegisterTypes(engine::TypeRegistry& registry) {
    engine::RegisterEngineTypes(registry);
    game::RegisterGameTypes(registry);
}

int CheckContent(engine::ContentScene& content) {
    try {
        size_t files = content.Store().CheckAll().size();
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
    return app.Run("Main");
}
