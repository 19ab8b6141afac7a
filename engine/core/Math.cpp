/*
 * Implements vector, angle and quaternion helpers as functions without shared state, so calls need
 * no particular order. Several test or clamp their input first, because rounding or a zero length
 * would otherwise reach a division or acos. The rotation functions build on each other:
 * EulerAngles inverts the order fixed in Euler, and RotateTowards turns the result of Angle into a
 * fraction for SlerpUnclamped.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

namespace math {

Vector3 Normalize(const Vector3& v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return len > NormalizeEpsilon ? v / len : Vector3(0);
}

float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float sq = SqrMagnitude(d);
    // Squares are compared to spare a root. The sign test is needed because squaring a negative
    // maxDelta would make it look like reach, and sq == 0 must return here or the division below
    // would be by zero.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(sq) * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Works for descending ranges too: (20, 10, 15) gives -5 / -10 = 0.5. An empty range gives 0
// instead of dividing by zero.
float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN, hence
    // the clamp.
    return std::acos(Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Rad2Deg;
}

float DeltaAngle(float a, float b) {
    // From 350 to 10 the raw difference is -340, which becomes 20; exactly -180 becomes 180.
    float d = std::fmod(b - a, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

bool Approximately(float a, float b) {
    // The tolerance is relative for magnitudes above 8 and a fixed 8e-6 below that, so values near
    // zero can still compare equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalize(forward);
    if (f == Vector3(0)) return Identity();
    Vector3 r = Cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Looking straight along `up`: any right vector perpendicular to f will do; pick a stable one.
        r = Cross(std::fabs(f.z) < 0.9f ? Forward : Right, f);
    }
    r = Normalize(r);
    Vector3 u = Cross(f, r);
    // The columns are the images of +x, +y and +z. The order r, u, f with u = f x r is
    // right-handed, which quat_cast needs to yield a rotation.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(x * Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(y * Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(z * Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 after the addition, so it is brought
    // back to 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
} // namespace

Vector3 EulerAngles(const Quaternion& q) {
    // For R = Ry * Rx * Rz: r12 = -sin x, r02/r22 give y, r10/r11 give z (row, column).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // GLM indexes column first, so m[2][1] is row 1, column 2.
    float r12 = m[2][1];
    float x, y, z;
    if (std::fabs(r12) < 0.999999f) {
        x = std::asin(-r12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With pitch at +90 or -90, yaw and roll turn about the same axis and cannot be told
        // apart, so z is set to 0 and y takes the whole turn: Euler(90, 30, 10) reads back as
        // about (90, 20, 0).
        x = r12 < 0 ? Pi / 2 : -Pi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, Normalize(axis));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosTheta = glm::dot(a, b);
    // q and -q are the same rotation; a negative dot means the path to b is the long one, so its
    // negation is used.
    if (cosTheta < 0) {
        end = -b;
        cosTheta = -cosTheta;
    }
    // For nearly equal rotations sin(angle) approaches zero and the weights below would blow up; a
    // normalised linear mix is close enough there.
    if (cosTheta > 1.0f - 1e-6f) {
        return glm::normalize(Quaternion(glm::mix(a.w, end.w, t), glm::mix(a.x, end.x, t),
                                         glm::mix(a.y, end.y, t), glm::mix(a.z, end.z, t)));
    }
    float angle = std::acos(cosTheta);
    float s = std::sin(angle);
    float wa = std::sin((1 - t) * angle) / s;
    float wb = std::sin(t * angle) / s;
    return glm::normalize(a * wa + end * wb);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }

float Angle(const Quaternion& a, const Quaternion& b) {
    float c = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Differences under roughly 0.16 degrees read as exactly 0, which RotateTowards tests before
    // dividing by the angle.
    return c > 0.999999f ? 0.0f : 2.0f * std::acos(c) * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees between them and maxDegrees 30, t is 1/3; the cap at 1 prevents overshoot.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4 m = glm::mat4_cast(r);
    // Scaling the rotation's columns equals rotation times scale, so a point is scaled first, then
    // rotated, then translated.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(t, 1.0f);
    return m;
}

} // namespace math
} // namespace engine
