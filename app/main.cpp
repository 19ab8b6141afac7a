// ironescort: parses the flags and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Application.h"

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
    engine::Application app(options);
    app.SetSceneFactory([](const std::string& name) { return std::make_unique<engine::Scene>(name); });
    return app.Run("Main");
}
