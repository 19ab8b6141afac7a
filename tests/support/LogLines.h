#pragma once
// LogLines: the game's log (<data-dir>/log.txt) read back line by line, for tests that check what
// the game said. Each line carries its time and level before the message, so a message is matched
// at the end of a line or anywhere in it, never as a whole line.
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string> LogLines(const std::string& dataDir) {
    std::ifstream in(dataDir + "/log.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    return lines;
}

// The lines whose message ends with `tail`.
inline int LogLinesEndingWith(const std::string& dataDir, const std::string& tail) {
    int count = 0;
    for (const std::string& line : LogLines(dataDir))
        count += line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    return count;
}

// The lines that hold `text` anywhere.
inline int LogLinesContaining(const std::string& dataDir, const std::string& text) {
    int count = 0;
    for (const std::string& line : LogLines(dataDir)) count += line.find(text) != std::string::npos;
    return count;
}

} // namespace testing_support
