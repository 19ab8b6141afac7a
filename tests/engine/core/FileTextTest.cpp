// Reading a whole file the game was pointed at: only a regular file, only up to its reader's
// limit, and a reason in a few words for anything else.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FileText.h"
#include "tests/support/ChildProcess.h"

namespace {
namespace fs = std::filesystem;

TEST(FileText, ReadsARegularFileUpToItsLimitAndNamesWhyNot) {
    const fs::path dir = fs::temp_directory_path() / ("ironescort-filetext-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "ten.txt").string();
    std::ofstream(file) << "0123456789";
    const std::string secret = (dir / "secret.txt").string();
    std::ofstream(secret) << "root only";
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    struct Case {
        std::string Path;
        std::uintmax_t Limit;
        std::string Why;
    };
    const Case cases[] = {
        {file, 10, ""},
        {file, 9, "larger than 9 bytes"},
        {file, 0, "larger than 0 bytes"},
        {(dir / "none.txt").string(), 100, "no such file"},
        {dir.string(), 100, "not a regular file"},
        {"/dev/zero", 100, "not a regular file"},
    };
    for (const Case& c : cases) {
        std::string text = "untouched";
        EXPECT_EQ(engine::ReadFileText(c.Path, c.Limit, text), c.Why) << c.Path;
        EXPECT_EQ(text, c.Why.empty() ? "0123456789" : "untouched") << c.Path;
    }
    std::string text;
    EXPECT_EQ(engine::ReadFileText(file, 2u << 20, text), "");
    EXPECT_EQ(text, "0123456789");
    // A file its reader may not open (tests run as root, whom modes do not stop).
    EXPECT_EQ(testing_support::InChild([&] {
                  testing_support::BecomeNobody();
                  std::string out = "untouched";
                  return engine::ReadFileText(secret, 100, out) == "cannot be read" && out == "untouched" ? 0
                                                                                                          : 1;
              }),
              0);
    fs::remove_all(dir);
}

} // namespace
