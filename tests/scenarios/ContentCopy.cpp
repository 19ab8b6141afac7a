/*
 * Gives each test a content folder of its own, named from the test's name and the process id so
 * that parallel runs do not meet. An edit parses the whole file, hands the tree to the caller's
 * function and writes the tree back; within it, the lookups return references into that same tree,
 * so an assignment through them reaches the file. A lookup that finds nothing records a test
 * failure and throws, which leaves the edit before the file is written.
 */
#include "tests/scenarios/ContentCopy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tests/support/GameHarness.h"

namespace testing_support {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
[[noreturn]] void Missing(const std::string& what) {
    ADD_FAILURE() << what;
    throw std::runtime_error(what);
}

Json* Child(Json& children, const std::string& name) {
    for (Json& child : children)
        if (child.value("name", "") == name) return &child;
    return nullptr;
}
} // namespace

namespace {
std::string FolderName(std::string name) {
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    return "ironescort-content-" + name + "-" + std::to_string(::getpid());
}
} // namespace

ContentCopy::ContentCopy(const std::string& name)
    : _dir((fs::temp_directory_path() / FolderName(name)).string()) {
    // A folder left by an earlier run with the same process id would otherwise mix its edited
    // files into the copy.
    fs::remove_all(_dir);
    fs::copy(SourceContentDir(), _dir, fs::copy_options::recursive);
}

ContentCopy::~ContentCopy() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(_dir, ec);
}

void ContentCopy::Edit(const std::string& relative, const std::function<void(Json&)>& edit) const {
    const fs::path file = fs::path(_dir) / relative;
    Json json;
    {
        std::ifstream in(file);
        if (!in) Missing("no content file " + file.string());
        json = Json::parse(in);
    }
    edit(json);
    std::ofstream(file) << json.dump(1) << '\n';
}

Json& ContentCopy::Object(Json& file, const std::string& path) {
    // A null position stands for the level above a scene's roots, where names are looked up in
    // "objects". A template has no such list, so the walk begins at its root and an empty path
    // returns it.
    Json* at = file.contains("objects") ? nullptr : &file;
    size_t start = 0;
    while (start < path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Json* found = at ? (at->contains("children") ? Child((*at)["children"], name) : nullptr)
                         : Child(file["objects"], name);
        if (!found) Missing("no object '" + name + "' on the path '" + path + "'");
        at = found;
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    if (!at) Missing("an empty path names no scene object");
    return *at;
}

Json& ContentCopy::Component(Json& object, const std::string& type) {
    if (object.contains("components"))
        for (Json& component : object["components"])
            if (component.value("type", "") == type) return component;
    Missing("object '" + object.value("name", "") + "' has no " + type);
}

} // namespace testing_support
