/*
 * Keeps one process-wide snapshot of pointer, keys, stick and screen size, which the writers fill
 * and the readers query. SetPointer and SetKey compare a new report with the held state to derive
 * the this-frame edges. BeginFrame has to run before a frame's reports, since it wipes those edges
 * but leaves held state.
 */
#include "engine/loop/Input.h"

#include <string>

namespace engine {
namespace {
int g_width = 540;
int g_height = 960;

struct State {
    Vector2 pointer{0, 0};
    bool held = false;
    bool pressed = false;
    bool released = false;
    std::unordered_set<std::string> keysHeld;
    std::unordered_set<std::string> keysPressed;
    Vector2 stick{0, 0};
    bool consumed = false; // something drawn over everything took this frame's pointer
} g;
} // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
// Zero or negative sizes become 1, so dividing by either dimension stays defined.
void Screen::SetSize(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}

Vector2 Input::PointerPosition() {
    return g.pointer;
}
bool Input::PointerHeld() {
    return g.held && !g.consumed;
}
bool Input::PointerPressedThisFrame() {
    return g.pressed && !g.consumed;
}
bool Input::PointerReleasedThisFrame() {
    return g.released && !g.consumed;
}
bool Input::IsKeyName(std::string_view key) {
    if (key.size() == 1) return (key[0] >= 'a' && key[0] <= 'z') || (key[0] >= '0' && key[0] <= '9');
    for (std::string_view named : {"left", "right", "up", "down", "space", "escape", "return"})
        if (key == named) return true;
    // What is left can only be a function key: f12 gives n = 12 and passes, while f0, f01 and f13
    // fail below.
    if (key.size() < 2 || key.size() > 3 || key[0] != 'f') return false;
    int n = 0;
    for (char c : key.substr(1)) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return key[1] != '0' && n >= 1 && n <= 12;
}

bool Input::KeyHeld(std::string_view key) {
    return g.keysHeld.contains(std::string(key));
}
bool Input::KeyPressedThisFrame(std::string_view key) {
    return g.keysPressed.contains(std::string(key));
}
Vector2 Input::GamepadStick() {
    return g.stick;
}

void Input::BeginFrame() {
    g.consumed = false;
    g.pressed = false;
    g.released = false;
    g.keysPressed.clear();
}

// Clears the consumed flag, so ConsumePointer holds only if called after the frame's last
// SetPointer.
void Input::SetPointer(const Vector2& position, bool held) {
    g.consumed = false;
    g.pointer = position;
    // Edges add up until BeginFrame: a press and a release reported in one frame leave both set.
    if (held && !g.held) g.pressed = true;
    if (!held && g.held) g.released = true;
    g.held = held;
}

void Input::SetKey(std::string_view key, bool held) {
    std::string k(key);
    // Repeated held reports for a key already down add no new press.
    if (held && !g.keysHeld.contains(k)) g.keysPressed.insert(k);
    if (held) g.keysHeld.insert(k);
    else g.keysHeld.erase(k);
}

void Input::SetGamepadStick(const Vector2& stick) { g.stick = stick; }

void Input::ConsumePointer() { g.consumed = true; }

void Input::Reset() { g = State{}; }

} // namespace engine
