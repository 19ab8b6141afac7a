#pragma once
// Input: the state of the player's devices for the current frame, read through static accessors.
// The window backend writes it in FramePhase::Input; headless it stays at rest unless a script or
// a test drives it. Screen coordinates are pixels with the origin bottom-left, y up.
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    // Headless runs keep a 540x960 portrait screen so layout and projection work with no window.
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

class Input {
public:
    // The primary pointer (mouse or first touch).
    static Vector2 PointerPosition();
    static bool PointerHeld();
    static bool PointerPressedThisFrame();
    static bool PointerReleasedThisFrame();

    // Keys by lower-case name: "a".."z", "0".."9", "left", "right", "up", "down", "space",
    // "escape", "return", "f1".."f12".
    static constexpr const char* KeyNames =
        "a..z, 0..9, left, right, up, down, space, escape, return, f1..f12";
    static bool IsKeyName(std::string_view key);
    static bool KeyHeld(std::string_view key);
    static bool KeyPressedThisFrame(std::string_view key);

    // The first gamepad's left stick, each axis in [-1, 1]; zero without a gamepad.
    static Vector2 GamepadStick();

    // --- Written by the window backend, the input script and tests. ---
    // Starts a new input frame: "this frame" edges are cleared; held state stays.
    static void BeginFrame();
    static void SetPointer(const Vector2& position, bool held);
    static void SetKey(std::string_view key, bool held);
    static void SetGamepadStick(const Vector2& stick);
    // Something drawn over everything took this frame's pointer: later readers see it at rest.
    static void ConsumePointer();
    static void Reset();
};

} // namespace engine
