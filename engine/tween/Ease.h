#pragma once
// Ease: the curves that turn a tween's linear progress into the eased progress applied to its
// value. The standard set, each as in, out and in-out; OutQuad is the default (Tweens.h says
// which kinds default otherwise).
// Back and elastic overshoot (values outside [0, 1] mid-way); every curve maps 0 to 0 and 1 to 1.
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;

namespace ease {

// Overshoot of the back curves (about 10 % beyond the end value).
inline constexpr float BackOvershoot = 1.70158f;

// The eased progress for a linear progress t in [0, 1] (t outside is clamped).
float Evaluate(Ease ease, float t);

// "OutQuad" for Ease::OutQuad; Parse reads those names back (false for an unknown one).
std::string_view Name(Ease ease);
bool Parse(std::string_view name, Ease& out);

} // namespace ease
} // namespace engine
