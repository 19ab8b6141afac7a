#pragma once
// InputScript: drives the game like a player from a text file, one command a line:
//
//   at T click NAME        press and release the UI button NAME (object name or path) through
//                          hit-testing; fails when it is not the top-most interactable hit
//   at T axis X Y          hold the joystick axis at (X, Y) until changed
//   at T walk-to NAME      steer the joystick so that the ScriptAvatar walks toward the object
//                          NAME until within 1 unit of it (on the ground plane)
//   at T key NAME          press and release a key (one of Input::KeyNames)
//   at T screenshot FILE   write a PNG of the frame (needs a renderer)
//   at T quit              quit normally
//
// T is in game seconds and axis values are from -1 to 1, written as decimal numbers. Blank lines
// and lines starting with '#' are ignored. A malformed line, an unknown command or key, or a name
// that resolves to nothing fails with "FILE:LINE: reason", and the run quits with a non-zero exit
// code. A script is a regular file of at most 1 MB.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Marks the object that `walk-to` steers (the player's avatar).
class ScriptAvatar : public Component {
public:
    static void Reflect(TypeBuilder<ScriptAvatar>&) {}
};

struct ScriptCommand {
    enum class Kind { Click, Axis, WalkTo, Key, Screenshot, Quit } Type;
    double At = 0;
    std::string Name; // button, target object, key or file
    Vector2 Axis{0, 0};
    int Line = 0;
};

class InputScript : public IFrameSystem {
public:
    // Parses `text`; on failure returns nullopt with "FILE:LINE: reason" in `error`.
    static std::optional<std::vector<ScriptCommand>> Parse(const std::string& text,
                                                           const std::string& fileName, std::string& error);
    static std::optional<std::vector<ScriptCommand>> Load(const std::string& path, std::string& error);

    InputScript(std::vector<ScriptCommand> commands, std::string fileName);

    uint32_t Phases() const override { return uint32_t(FramePhase::Input); }
    void RunPhase(FramePhase phase) override;

    // Called when a command fails, with "FILE:LINE: reason"; the default logs and quits with 3.
    std::function<void(const std::string&)> OnFailure;
    // Takes a screenshot; unset when there is no renderer.
    std::function<bool(const std::string&)> TakeScreenshot;

    bool Finished() const { return _next >= _commands.size() && !_walking; }

    // How `walk-to` steers: the unit axis from `from` toward `to` on the ground plane, or none once
    // within 1 unit of it there (the walk has arrived).
    static std::optional<Vector2> SteerToward(const Vector3& from, const Vector3& to);
    const std::string& LastError() const { return _lastError; }

private:
    void Execute(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& reason);
    void Steer();
    SceneObject* FindObject(const std::string& name) const;

    std::vector<ScriptCommand> _commands;
    std::string _fileName;
    size_t _next = 0;
    bool _walking = false;
    ScriptCommand _walk{};
    std::string _releaseKey;
    Vector2 _heldAxis{0, 0};
    std::string _lastError;
    bool _failed = false;
};

} // namespace engine
