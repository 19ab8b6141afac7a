#pragma once
// Projectile: the pooled shot. Send starts a flight: the projectile moves every frame by
// direction x Speed x frame time in its own axes, ticks its life-time Timer while active, and
// ends by Destroy when the timer completes or when it touches a collider that bears the sender's
// enemy tag and carries an IHealth (which it damages first). Everything else (walls, ground,
// allies, enemy colliders without health) it flies through. Destroy deactivates the object,
// which hands it back to its pool.
//
// The sender's two tags are copied at Send: a shot outlives a sender destroyed mid-flight and
// still hurts only the sender's enemies.
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/loop/Behaviour.h"
#include "game/core/Timer.h"
#include "game/units/IProjectileSender.h"

namespace game {

class Projectile : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<Projectile>& t);

    // Starts a flight along `direction` (own axes) with this damage; restarts the life time,
    // clears the trail and replaces any running flight.
    virtual void Send(engine::Vector3 direction, float damageValue, IProjectileSender* sender);
    // Ends the flight and deactivates the object.
    virtual void Destroy();
    // Throws InvalidOperationError "Speed can't be less zero" for a negative value.
    void ChangeSpeed(float speed);

    // The sender while it lives (the tags it had at Send stay in SenderSelfTag/SenderEnemyTag).
    IProjectileSender* Sender() const { return _sender.Get(); }
    void SetSender(IProjectileSender* sender);
    const std::string& SenderSelfTag() const { return _senderSelfTag; }
    const std::string& SenderEnemyTag() const { return _senderEnemyTag; }
    bool IsFlying() const { return IsRoutineRunning(MoveToTargetCoroutine); }

    float LifeTime = 2;
    float Speed = 80;
    engine::Ref<engine::TrailRenderer> Trail;
    float DamageValue = 0;
    engine::RoutineHandle MoveToTargetCoroutine;
    game::Timer Timer;

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnTriggerBegin(engine::Collider& other) override;

    void StopFlight();
    // Starts the flight routine from where the shot stands, which is where its sweep starts too.
    void BeginFlight(engine::Vector3 direction);
    // Damages `collider` when it bears the sender's enemy tag and carries an IHealth.
    bool TryHurt(engine::Collider& collider) const;

private:
    engine::Routine MoveToTarget(engine::Vector3 direction);
    void StartPathHere();
    void OnLifeTimeEnded() { Destroy(); }

    engine::Ref<IProjectileSender> _sender;
    std::string _senderSelfTag;
    std::string _senderEnemyTag;
};

} // namespace game
