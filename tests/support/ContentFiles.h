#pragma once
// Content files for fixtures that write their own small content folder: the templates and assets a
// piece of the game's content names, copied from the game's content folder.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameHarness.h"

namespace testing_support {

// Copies into `dir` every template and asset `json` names, and what they name in turn, from the
// game's content.
inline void CopyNamedContent(const std::string& json, const std::filesystem::path& dir) {
    static const std::regex named("\"(asset|template)\": *\"([^\"]+)\"");
    const std::filesystem::path source = testing_support::SourceContentDir();
    std::vector<std::string> pending{json};
    std::set<std::string> copied;
    while (!pending.empty()) {
        const std::string text = std::move(pending.back());
        pending.pop_back();
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
            const std::string file =
                ((*it)[1] == "asset" ? "assets/" : "templates/") + (*it)[2].str() + ".json";
            if (!copied.insert(file).second || !std::filesystem::exists(source / file)) continue;
            std::filesystem::create_directories((dir / file).parent_path());
            std::filesystem::copy_file(source / file, dir / file,
                                       std::filesystem::copy_options::overwrite_existing);
            std::ostringstream content;
            content << std::ifstream(source / file).rdbuf();
            pending.push_back(content.str());
        }
    }
}

} // namespace testing_support
