/*
 * Maps linear progress to eased progress by splitting the enum value into a curve family and a
 * shape. Evaluate clamps t, asks In for the family's basic curve, mirrors it for the out and
 * in-out shapes, and passes the result through Pinned. Name and Parse share one table indexed by
 * the same enum value, so the enum, the table and the case numbers in In have to keep one common
 * order.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::ease {
namespace {

constexpr float Pi = 3.14159265358979323846f;

// Each family is written once as its "in" curve; out and in-out are derived from it.
float In(int family, float t) {
    switch (family) {
    case 0:
        return t;
    case 1:
        return 1.0f - std::cos(t * Pi * 0.5f);
    case 2:
        return t * t;
    case 3:
        return t * t * t;
    case 4:
        return t * t * t * t;
    case 5:
        return t * t * t * t * t;
    case 6:
        return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case 7:
        return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case 8:
        return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
    case 9: {
        if (t <= 0 || t >= 1) return t;
        const float period = 0.3f;
        return -std::pow(2.0f, 10.0f * (t - 1.0f)) *
               std::sin((t - 1.0f - period / 4.0f) * (2.0f * Pi) / period);
    }
    // Neighbouring arcs meet at 1: at u = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75
    // = 1.
    default: { // bounce: the mirror of the out-bounce
        float u = 1.0f - t;
        float out;
        if (u < 1 / 2.75f)
            out = 7.5625f * u * u;
        else if (u < 2 / 2.75f) {
            u -= 1.5f / 2.75f;
            out = 7.5625f * u * u + 0.75f;
        } else if (u < 2.5f / 2.75f) {
            u -= 2.25f / 2.75f;
            out = 7.5625f * u * u + 0.9375f;
        } else {
            u -= 2.625f / 2.75f;
            out = 7.5625f * u * u + 0.984375f;
        }
        return 1.0f - out;
    }
    }
}

// The exponential curve does not reach 0 exactly at t = 0 in its raw form; the ends are pinned
// so every curve starts and lands exactly.
float Pinned(float v, float t) {
    return t <= 0 ? 0.0f : (t >= 1 ? 1.0f : v);
}

constexpr std::array<std::string_view, 31> Names = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

} // namespace

float Evaluate(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    int index = int(e);
    if (index == 0) return t;
    // InOutCubic is 9: (9 - 1) / 3 + 1 = 3 is the cubic case and (9 - 1) % 3 = 2 is in-out. At t =
    // 0.75 that gives 1 - 0.5^3 * 0.5 = 0.9375.
    int family = (index - 1) / 3 + 1;
    int shape = (index - 1) % 3; // 0 in, 1 out, 2 in-out
    float v;
    if (shape == 0)
        v = In(family, t);
    else if (shape == 1)
        v = 1.0f - In(family, 1.0f - t);
    else
        v = t < 0.5f ? In(family, 2.0f * t) * 0.5f : 1.0f - In(family, 2.0f - 2.0f * t) * 0.5f;
    return Pinned(v, t);
}

std::string_view Name(Ease e) {
    size_t i = size_t(e);
    return i < Names.size() ? Names[i] : std::string_view("Linear");
}

// The match is exact, case included; `out` keeps its value when no name matches.
bool Parse(std::string_view name, Ease& out) {
    for (size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) {
            out = Ease(i);
            return true;
        }
    }
    return false;
}

} // namespace engine::ease
