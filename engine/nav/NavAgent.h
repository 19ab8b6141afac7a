#pragma once
// NavAgent: walks its object over the NavSurface it stands on, through that surface's crowd.
//
// Rules:
// - Updated once per frame, in FramePhase::Tick (after update hooks) with Time::DeltaTime: the
//   crowd advances, then the agent writes its position to the transform and turns toward its
//   horizontal velocity at AngularSpeed. Transform writes do not move it: use Warp.
// - It joins the surface whose mesh lies under it (within its height) when enabled, or at the
//   first frame one is there; until then it holds its destination and does not move.
// - SetDestination picks the nearest mesh point to the destination; false (and no path) when
//   there is none within two radii (at least 1) across and one height up or down. A destination on another
//   island of the mesh gives a partial path to the nearest reachable point (IsPathPartial).
// - It stops once RemainingDistance is at most StoppingDistance (keeping HasPath); IsStopped
//   halts it where it is, keeping the path, until set false again.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T> class TypeBuilder;

class NavSurface;

class NavAgent : public Component {
public:
    NavAgent() = default;
    NavAgent(const NavAgent& other);
    ~NavAgent() override;
    // Content fields: Speed, AngularSpeed, Acceleration, StoppingDistance, Radius, Height;
    // negative values are clamped to 0 when loaded.
    static void Reflect(TypeBuilder<NavAgent>& t);

    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    float AngularSpeed() const { return _angularSpeed; } // degrees per second
    void SetAngularSpeed(float degreesPerSecond);
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration);
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);

    bool SetDestination(const Vector3& destination);
    const Vector3& Destination() const { return _destination; }
    bool IsStopped() const { return _stopped; }
    void SetIsStopped(bool stopped);
    // Moves the agent to the mesh point nearest `position` at once, dropping its path's progress
    // (the destination is kept); false, and nothing moves, when there is no mesh there.
    bool Warp(const Vector3& position);
    void ResetPath();

    bool HasPath() const { return _hasPath; }
    bool IsPathPartial() const;
    // Distance left along the path; 0 without one.
    float RemainingDistance() const;
    Vector3 Velocity() const;
    bool IsOnNavMesh() const { return _surface != nullptr; }

    // --- For the navigation system. ---
    void Advance(float dt);
    void Detach();
    bool TryAttach();
    NavSurface* Surface() const { return _surface; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PushParameters();
    void ValidateLoaded();
    bool RequestTarget();

    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    Vector3 _destination{0, 0, 0};
    bool _hasDestination = false;
    bool _hasPath = false;
    bool _stopped = false;
    bool _arrived = false;
    NavSurface* _surface = nullptr;
    int _index = -1;
};

} // namespace engine
