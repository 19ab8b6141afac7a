#pragma once
// The engine's log: one line per message to stderr and, once a file is set, to that file too.
// Messages below the current level are dropped before formatting.
#include <string>
#include <string_view>

#include "engine/core/Format.h"

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Parses "debug", "info", "warning", "error" or "off"; false for anything else.
    static bool ParseLevel(std::string_view text, LogLevel& out);
    // Appends every following line to `path` as well (the file is created or truncated).
    // Returns false when the file cannot be opened; stderr logging goes on either way.
    static bool SetFile(const std::string& path);
    static void CloseFile();

    static void Write(LogLevel level, std::string_view message);

    // Counts of warnings and errors written since start; tests read them to catch reports.
    static int WarningCount();
    static int ErrorCount();

    template <class... A> static void Debug(std::string_view pattern, const A&... args) {
        if (Level() <= LogLevel::Debug) Write(LogLevel::Debug, engine::Format(pattern, args...));
    }
    template <class... A> static void Info(std::string_view pattern, const A&... args) {
        if (Level() <= LogLevel::Info) Write(LogLevel::Info, engine::Format(pattern, args...));
    }
    template <class... A> static void Warning(std::string_view pattern, const A&... args) {
        Write(LogLevel::Warning, engine::Format(pattern, args...));
    }
    template <class... A> static void Error(std::string_view pattern, const A&... args) {
        Write(LogLevel::Error, engine::Format(pattern, args...));
    }

    // Receives every line written (after the level filter); one sink at a time, for tests.
    using Sink = void (*)(LogLevel, std::string_view, void* user);
    static void SetSink(Sink sink, void* user);
};

} // namespace engine
