#pragma once
// Vector math for the whole codebase, on GLM.
// Conventions (fixed once, tested): y is up, forward is +z, right is +x; a positive yaw (rotation
// about +y) turns +z toward +x; a positive pitch (about +x) tilts +z downward. Euler angles are in
// degrees and apply z, then x, then y. Angles read back from a rotation lie in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float R = 1, G = 1, B = 1, A = 1;
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : R(r), G(g), B(b), A(a) {}
    friend bool operator==(const Color&, const Color&) = default;
    static Color Lerp(const Color& a, const Color& b, float t);
};

namespace math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// Vectors shorter than this normalise to zero.
inline constexpr float NormalizeEpsilon = 1e-5f;

inline const Vector3 Zero{0, 0, 0};
inline const Vector3 One{1, 1, 1};
inline const Vector3 Up{0, 1, 0};
inline const Vector3 Forward{0, 0, 1};
inline const Vector3 Right{1, 0, 0};

inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

// The unit vector along v, or the zero vector when |v| is not above 1e-5.
Vector3 Normalize(const Vector3& v);
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
// Moves `current` toward `target` by at most `maxDelta`, landing exactly on it when closer.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t); // t clamped to [0, 1]
float Lerp(float a, float b, float t);                      // t clamped to [0, 1]
float InverseLerp(float a, float b, float value);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int Clamp(int v, int lo, int hi);
// Unsigned angle in degrees between two directions (0 when either is zero).
float Angle(const Vector3& from, const Vector3& to);
// Shortest signed difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
bool Approximately(float a, float b);

// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity; a forward parallel to `up` keeps the forward and picks an up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
// Rotation by Euler angles in degrees (z, then x, then y).
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// The Euler angles of q in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1], SlerpUnclamped does not.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Rotates `from` toward `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
float Dot(const Quaternion& a, const Quaternion& b);
Vector3 Rotate(const Quaternion& q, const Vector3& v);

// Translation-rotation-scale matrix.
Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);

} // namespace math
} // namespace engine
