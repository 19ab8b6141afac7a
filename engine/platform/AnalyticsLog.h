#pragma once
// AnalyticsLog: the file both analytics clients append to, <data-dir>/analytics.jsonl, one JSON
// object per line: {"client":...,"name":...,"params":{...},"t":<game seconds since start>}.
//
// Never throws into the game: a file that cannot be opened or written is reported once (an
// error naming the file) and the lines are dropped. Until a path is set nothing is written.
#include <cstddef>
#include <string>

#include "engine/platform/AnalyticsValue.h"

namespace engine::platform {

class AnalyticsLog {
public:
    static AnalyticsLog& Instance();

    // Later lines go to this file (appended; created when missing). Empty: write nothing.
    void SetPath(std::string path);
    const std::string& Path() const { return _path; }

    // The text of one line (without the newline); `gameSeconds` is rounded to milliseconds.
    static std::string FormatLine(const std::string& client, const std::string& name,
                                  const AnalyticsParams& params, double gameSeconds);
    // Appends whole lines (each ending in '\n') in one write. False when they were dropped.
    bool Append(const std::string& lines);

    size_t LinesWritten() const { return _linesWritten; }

private:
    std::string _path;
    bool _reportedFailure = false;
    size_t _linesWritten = 0;
};

} // namespace engine::platform
