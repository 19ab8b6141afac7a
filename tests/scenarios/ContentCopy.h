#pragma once
// ContentCopy: the game's content folder copied into a fresh temporary folder, to break on
// purpose in one place and run the real scene over; removed with the object.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace testing_support {

class ContentCopy {
public:
    // `name` tells the copies of several tests apart.
    explicit ContentCopy(const std::string& name);
    ~ContentCopy();
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const std::string& Dir() const { return _dir; }
    // Reads the JSON file at `relative` ("scenes/Main.json"), lets `edit` change it and writes it
    // back.
    void Edit(const std::string& relative, const std::function<void(nlohmann::json&)>& edit) const;

    // The object at a "/"-separated name path: from a scene's roots ("Canvas/LoadingScreen"), or
    // from a template's root ("RedArmy/Squad1"; "" is the root itself). Fails the test when absent.
    static nlohmann::json& Object(nlohmann::json& file, const std::string& path);
    // The first component of `type` on an object; fails the test when it has none.
    static nlohmann::json& Component(nlohmann::json& object, const std::string& type);

private:
    std::string _dir;
};

} // namespace testing_support
