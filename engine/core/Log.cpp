/*
 * Keeps the process-wide log state and funnels messages through Write, which counts them, filters
 * by level, then sends the line to stderr, the optional file and the optional sink. Level,
 * counters, file handle and sink are globals, so a change by one caller affects the whole program.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogLevel g_level = LogLevel::Info;
FILE* g_file = nullptr;
int g_warnings = 0;
int g_errors = 0;
Log::Sink g_sink = nullptr;
void* g_sinkUser = nullptr;

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug: ";
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    case LogLevel::Off: break;
    }
    return "";
}
} // namespace

void Log::SetLevel(LogLevel level) { g_level = level; }
LogLevel Log::Level() { return g_level; }

// The match is exact and case-sensitive; on failure `out` keeps its old value.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    static const std::pair<std::string_view, LogLevel> names[] = {{"debug", LogLevel::Debug},
                                                                  {"info", LogLevel::Info},
                                                                  {"warning", LogLevel::Warning},
                                                                  {"error", LogLevel::Error},
                                                                  {"off", LogLevel::Off}};
    for (auto& [name, level] : names) {
        if (name == text) {
            out = level;
            return true;
        }
    }
    return false;
}

bool Log::SetFile(const std::string& path) {
    // Closing first keeps a second call from leaking the earlier handle; if the open then fails,
    // g_file is null and Write skips the file.
    CloseFile();
    g_file = std::fopen(path.c_str(), "w");
    return g_file != nullptr;
}

void Log::CloseFile() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void Log::Write(LogLevel level, std::string_view message) {
    // Counted before the level test, so a warning dropped at level Error still raises the count.
    if (level == LogLevel::Warning) ++g_warnings;
    if (level == LogLevel::Error) ++g_errors;
    if (level < g_level || level == LogLevel::Off) return;
    const char* prefix = Prefix(level);
    std::fprintf(stderr, "%s%.*s\n", prefix, int(message.size()), message.data());
    if (g_file) {
        std::fprintf(g_file, "%s%.*s\n", prefix, int(message.size()), message.data());
        // Flushed per line so that a later crash does not lose lines still in the stdio buffer.
        std::fflush(g_file);
    }
    if (g_sink) g_sink(level, message, g_sinkUser);
}

int Log::WarningCount() { return g_warnings; }
int Log::ErrorCount() { return g_errors; }

void Log::SetSink(Sink sink, void* user) {
    g_sink = sink;
    g_sinkUser = user;
}

} // namespace engine
