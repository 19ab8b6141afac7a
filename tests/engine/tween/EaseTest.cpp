/*
 * Compares each easing curve with a closed formula kept in one table, then checks the end points,
 * clamping and name parsing over that same table. The formulas work in double and the curves take
 * float, so the shape test allows a small tolerance while the end points must match exactly. A new
 * curve needs a row in the table and a higher expected count, or it goes untested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

constexpr double Pi = 3.14159265358979323846;

// Four parabolas, each shifted to its own lowest point and raised to 1 - 1/4, 1 - 1/16 and 1 -
// 1/64 after the first. Since n is d squared, the first arc reaches 1 exactly at t = 1/d. For t =
// 0.5 the second applies: 0.5 - 1.5/2.75 is about -0.04545, giving 0.015625 + 0.75 = 0.765625.
double OutBounce(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The textbook closed forms, written independently of the curves under test.
struct EaseCase {
    Ease Kind;
    std::function<double(double)> Formula;
};

// c3 is c1 + 1 so that c3 - c1 = 1 and the back curve ends on 1.
const double c1 = 1.70158, c3 = c1 + 1;
// The sine argument is (10t - shift) * c4, so one full swing takes 0.3 of the progress.
const double c4 = 2 * Pi / 3;

const EaseCase Cases[] = {
    {Ease::Linear, [](double t) { return t; }},
    {Ease::InSine, [](double t) { return 1 - std::cos(t * Pi / 2); }},
    {Ease::OutSine, [](double t) { return std::sin(t * Pi / 2); }},
    {Ease::InOutSine, [](double t) { return -(std::cos(Pi * t) - 1) / 2; }},
    {Ease::InQuad, [](double t) { return t * t; }},
    {Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {Ease::InCubic, [](double t) { return t * t * t; }},
    {Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::InOutCubic, [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::InOutQuart,
     [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, [](double t) { return 1 - std::pow(1 - t, 5); }},
    {Ease::InOutQuint,
     [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
    {Ease::InExpo, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
    {Ease::OutExpo, [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo,
     [](double t) {
         // The ends need their own case: at t = 0 the formula gives 2^-10 / 2, about 0.0005, which
         // is more than the tolerance of the comparison.
         if (t == 0 || t == 1) return t;
         return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
     }},
    {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, [](double t) { return std::sqrt(1 - std::pow(t - 1, 2)); }},
    {Ease::InOutCirc,
     [](double t) {
         return t < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * t, 2))) / 2
                        : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {Ease::InBack, [](double t) { return c3 * t * t * t - c1 * t * t; }},
    {Ease::OutBack, [](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
    // The in-out back reuses the plain overshoot on each half (c1, not the steeper c2).
    {Ease::InOutBack,
     [](double t) {
         // The second half is the first turned around the centre. For t = 0.75, in(0.5) is about
         // -0.0877, so the result is 1 + 0.0439 = 1.0439, an overshoot past the end.
         auto in = [](double u) { return c3 * u * u * u - c1 * u * u; };
         return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
     }},
    {Ease::InElastic,
     [](double t) {
         // Without this the formula gives about -0.0005 at t = 0 instead of 0.
         if (t == 0 || t == 1) return t;
         return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
     }},
    {Ease::OutElastic,
     [](double t) {
         if (t == 0 || t == 1) return t;
         return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
     }},
    {Ease::InOutElastic,
     [](double t) {
         // Both halves reuse the in curve with the same c4, so they meet at t = 0.5, where 1 -
         // in(1) / 2 = 0.5.
         auto in = [](double u) {
             if (u == 0 || u == 1) return u;
             return -std::pow(2, 10 * u - 10) * std::sin((u * 10 - 10.75) * c4);
         };
         return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
     }},
    {Ease::InBounce, [](double t) { return 1 - OutBounce(1 - t); }},
    {Ease::OutBounce, [](double t) { return OutBounce(t); }},
    {Ease::InOutBounce,
     [](double t) { return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }},
};

} // namespace

TEST(Ease, EveryCurveMatchesItsFormula) {
    // 0.5 is included because the in-out formulas switch branches there.
    const double points[] = {0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1.0};
    for (const EaseCase& c : Cases) {
        for (double t : points) {
            EXPECT_NEAR(ease::Evaluate(c.Kind, float(t)), c.Formula(t), 2e-4)
                << ease::Name(c.Kind) << " at " << t;
        }
    }
}

TEST(Ease, EveryCurveStartsAndLandsExactly) {
    for (const EaseCase& c : Cases) {
        // Compared with EXPECT_EQ because the tolerance used for the shape would hide a curve that
        // stops just short of its end.
        EXPECT_EQ(ease::Evaluate(c.Kind, 0.0f), 0.0f) << ease::Name(c.Kind);
        EXPECT_EQ(ease::Evaluate(c.Kind, 1.0f), 1.0f) << ease::Name(c.Kind);
        // Outside [0, 1] the progress is clamped.
        EXPECT_EQ(ease::Evaluate(c.Kind, 1.5f), 1.0f) << ease::Name(c.Kind);
        EXPECT_EQ(ease::Evaluate(c.Kind, -0.5f), 0.0f) << ease::Name(c.Kind);
    }
}

TEST(Ease, DefaultIsOutQuadAndNamesRoundTrip) {
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
    // Linear plus ten families with an in, an out and an in-out form each: 1 + 10 * 3 = 31.
    EXPECT_EQ(sizeof(Cases) / sizeof(Cases[0]), 31u);
    for (const EaseCase& c : Cases) {
        // Starts as Linear so that a Parse that reports success without writing fails for every
        // other curve.
        Ease back = Ease::Linear;
        ASSERT_TRUE(ease::Parse(ease::Name(c.Kind), back));
        EXPECT_EQ(back, c.Kind);
    }
    // A failed Parse must leave the output as it was, so callers can preset a fallback.
    Ease untouched = Ease::InBack;
    EXPECT_FALSE(ease::Parse("OutWobble", untouched));
    EXPECT_EQ(untouched, Ease::InBack);
}
