/*
 * Plays a text script back as player input. Load and Parse turn the file into commands ordered by
 * time, and RunPhase then executes those that are due and writes the joystick axis. Execute
 * handles a command once, but an axis, a walk or a pressed key lasts beyond it, so these are kept
 * in members for later frames. The first failure goes through Fail, which stops playback for good.
 */
#include "engine/app/InputScript.h"

#include <cmath>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/FileText.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/loop/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
constexpr float ArriveDistance = 1.0f;
// Far above any script a test or a player writes (a few hundred lines), far below what takes long.
constexpr std::uintmax_t MaxScriptBytes = 1u << 20;
} // namespace

// Stops at the first bad line and returns no partial list; `error` is written only on failure.
std::optional<std::vector<ScriptCommand>>
InputScript::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    double lastAt = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string first, at;
        // Skipped lines have already been counted, so the line numbers in errors match the file.
        if (!(words >> first) || first[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        ScriptCommand c{};
        c.Line = number;
        std::string verb;
        if (first != "at" || !(words >> at) || !ParseNumber(at, c.At) || c.At < 0)
            return fail("expected 'at <seconds> <command>'");
        // Equal times are allowed and keep their file order. RunPhase relies on this ordering,
        // since it stops at the first command that is not yet due.
        if (c.At < lastAt) return fail("times must not go backwards");
        lastAt = c.At;
        if (!(words >> verb)) return fail("missing command after the time");
        std::string rest;
        // Everything after the verb is one argument, so names may contain spaces: "at 2 click
        // Start Button" gives "Start Button". The loop below drops trailing spaces and the '\r'
        // that a file with CRLF line ends leaves behind.
        std::getline(words >> std::ws, rest);
        while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' '))
            rest.pop_back();
        if (verb == "click" || verb == "walk-to" || verb == "key" || verb == "screenshot") {
            if (rest.empty()) return fail("'" + verb + "' needs a name");
            c.Name = rest;
            c.Type = verb == "click"     ? ScriptCommand::Kind::Click
                     : verb == "walk-to" ? ScriptCommand::Kind::WalkTo
                     : verb == "key"     ? ScriptCommand::Kind::Key
                                         : ScriptCommand::Kind::Screenshot;
            // Key names are fixed, so a wrong one is caught before the run starts; object names
            // can only be looked up in Execute, against the scene of that moment.
            if (c.Type == ScriptCommand::Kind::Key && !Input::IsKeyName(rest))
                return fail("unknown key '" + Excerpt(rest) + "' (" + Input::KeyNames + ")");
        } else if (verb == "axis") {
            std::istringstream xy(rest);
            std::string x, y, extra;
            double ax = 0, ay = 0;
            // `extra` catches a third word. Each axis is limited on its own, so "1 1" is accepted
            // although its length is above 1.
            if (!(xy >> x >> y) || (xy >> extra) || !ParseNumber(x, ax) || !ParseNumber(y, ay) ||
                std::abs(ax) > 1 || std::abs(ay) > 1)
                return fail("'axis' needs two numbers from -1 to 1");
            c.Axis = Vector2(float(ax), float(ay));
            c.Type = ScriptCommand::Kind::Axis;
        } else if (verb == "quit") {
            if (!rest.empty()) return fail("'quit' takes nothing");
            c.Type = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + Excerpt(verb) + "'");
        }
        out.push_back(c);
    }
    return out;
}

std::optional<std::vector<ScriptCommand>> InputScript::Load(const std::string& path, std::string& error) {
    std::string text;
    // An empty string from ReadFileText means success; otherwise it is the reason, reported
    // without a line number.
    if (std::string why = ReadFileText(path, MaxScriptBytes, text); !why.empty()) {
        error = path + ": " + why;
        return std::nullopt;
    }
    return Parse(text, path, error);
}

InputScript::InputScript(std::vector<ScriptCommand> commands, std::string fileName)
    : _commands(std::move(commands)), _fileName(std::move(fileName)) {
    // A default that the owner may replace after construction. With no running application the
    // failure is only logged.
    OnFailure = [](const std::string& message) {
        Log::Error("{0}", message);
        if (Application* app = Application::Current()) app->RequestQuit(3);
    };
}

// Searches the active scene afresh on each call, so no object pointer is kept across frames or
// scene loads.
SceneObject* InputScript::FindObject(const std::string& name) const {
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    if (SceneObject* o = scene->Find(name)) return o;
    return scene->FindByName(name);
}

// The state is set before the callback runs, so a handler already sees LastError() and a stopped
// walk.
void InputScript::Fail(const ScriptCommand& c, const std::string& reason) {
    _failed = true;
    _walking = false;
    _lastError = _fileName + ":" + std::to_string(c.Line) + ": " + reason;
    if (OnFailure) OnFailure(_lastError);
}

void InputScript::RunPhase(FramePhase) {
    if (_failed) return;
    // Releasing comes before new commands: done after them, it would undo a press in the same
    // call, before the game could see it.
    if (!_releaseKey.empty()) {
        Input::SetKey(_releaseKey, false);
        _releaseKey.clear();
    }
    // Several commands can fall due in one frame. The small tolerance absorbs rounding in the
    // clock: a command at 0.1 still runs when the time reads 0.09999999999.
    while (_next < _commands.size() && _commands[_next].At <= Time::GameTime() + 1e-9) {
        Execute(_commands[_next++]);
        if (_failed) return;
    }
    // Must come before the stick is written, because Steer updates _heldAxis for this frame.
    if (_walking) Steer();
    // Re-asserted every frame: the window backend writes the real stick before us.
    Input::SetGamepadStick(_heldAxis);
}

void InputScript::Execute(const ScriptCommand& c) {
    switch (c.Type) {
    case ScriptCommand::Kind::Click: {
        SceneObject* o = FindObject(c.Name);
        Button* button = o ? o->GetComponent<Button>() : nullptr;
        if (!button) return Fail(c, "no button named '" + Excerpt(c.Name) + "'");
        std::string why;
        if (!button->GetScene().EnsureSystem<EventSystem>().Click(*button, why)) return Fail(c, why);
        return;
    }
    case ScriptCommand::Kind::Axis:
        // Without this, Steer would overwrite the new axis in the same frame.
        _walking = false;
        _heldAxis = c.Axis;
        return;
    case ScriptCommand::Kind::WalkTo: {
        if (!FindObject(c.Name)) return Fail(c, "no object named '" + Excerpt(c.Name) + "'");
        Scene* scene = Scene::Active();
        if (!scene || !scene->FindObjectOfType<ScriptAvatar>(true))
            return Fail(c, "no object carries ScriptAvatar");
        // Keeps a copy because Steer needs the target's name, and the line number for errors, on
        // later frames. A newer walk-to replaces the current one.
        _walk = c;
        _walking = true;
        return;
    }
    case ScriptCommand::Kind::Key:
        Input::SetKey(c.Name, true);
        _releaseKey = c.Name;
        return;
    case ScriptCommand::Kind::Screenshot:
        // Only a warning, so that the same script can also run without a renderer.
        if (!TakeScreenshot) {
            Log::Warning("{0}:{1}: no renderer in this mode; screenshot '{2}' skipped", _fileName, c.Line,
                         Excerpt(c.Name));
            return;
        }
        if (!TakeScreenshot(c.Name)) return Fail(c, "could not write screenshot '" + Excerpt(c.Name) + "'");
        return;
    case ScriptCommand::Kind::Quit:
        // Commands due in the same frame still run after this, since only a failure breaks the
        // loop in RunPhase.
        if (Application* app = Application::Current()) app->RequestQuit(0);
        return;
    }
}

// Looks up both ends every frame, since either can move or disappear during the walk.
void InputScript::Steer() {
    Scene* scene = Scene::Active();
    ScriptAvatar* avatar = scene ? scene->FindObjectOfType<ScriptAvatar>(true) : nullptr;
    SceneObject* target = FindObject(_walk.Name);
    if (!avatar || !target)
        return Fail(_walk, "walk-to lost its avatar or its target '" + Excerpt(_walk.Name) + "'");
    const std::optional<Vector2> axis =
        SteerToward(avatar->GetTransform().Position(), target->GetTransform().Position());
    // No axis means arrival: the walk ends and the stick is centred, or the avatar would keep
    // going in its last direction.
    _walking = axis.has_value();
    _heldAxis = axis.value_or(Vector2(0, 0));
}

// Height is ignored, and world z becomes the stick's y. From (0, 0, 0) to (3, 5, 4) the flat
// offset is (3, 4) and the distance 5, giving (0.6, 0.8).
std::optional<Vector2> InputScript::SteerToward(const Vector3& from, const Vector3& to) {
    const Vector2 flat(to.x - from.x, to.z - from.z);
    const float distance = std::sqrt(flat.x * flat.x + flat.y * flat.y);
    // Also keeps the division below from dividing by zero when both points coincide.
    if (distance <= ArriveDistance) return std::nullopt;
    return flat / distance;
}

} // namespace engine
