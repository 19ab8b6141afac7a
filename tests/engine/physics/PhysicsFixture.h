/*
 * Gives physics tests a scene they can advance step by step and a written record of which reports
 * arrived in which step. A test builds objects with the helper methods, attaches a recorder with
 * Listen, moves time on with Steps and compares At(n) with the list it expects. The recorders
 * share the fixture's log and read its step counter through pointers, so entries from several
 * listeners stand in the order they were reported.
 */
#pragma once
// PhysicsFixture: a real scene in a real frame loop whose frames last exactly one fixed step, so
// "frame N" and "step N" are the same thing. Contacts: a component that writes every physics
// report its object receives as "Step:Hook:Other" into a shared log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine::test {

using ContactLog = std::vector<std::string>;

class Contacts : public Component {
public:
    // Both references are kept as pointers, so the log and counter must outlive this component.
    // The number is read when a report arrives, not here.
    Contacts(ContactLog& log, const int& step) : _log(&log), _step(&step) {}
    std::function<void(const std::string& hook, Collider& other)> OnReport;

    void OnTriggerBegin(Collider& other) override { Record("Begin", other); }
    void OnTriggerStay(Collider& other) override { Record("Stay", other); }
    void OnTriggerEnd(Collider& other) override { Record("End", other); }
    void OnCollisionBegin(Collider& other) override { Record("Hit", other); }

private:
    void Record(const std::string& hook, Collider& other) {
        _log->push_back(std::to_string(*_step) + ":" + Name() + ":" + hook + ":" + other.Name());
        // Runs after the entry is written, so a callback that switches an object off can't lose
        // the report that triggered it.
        if (OnReport) OnReport(hook, other);
    }
    ContactLog* _log;
    const int* _step;
};

class PhysicsFixture : public ::testing::Test {
protected:
    // Clock and routine scheduler are shared by the whole process, so whatever an earlier test
    // left there is cleared first.
    PhysicsFixture() {
        Time::Reset();
        RoutineScheduler::Instance().Clear();
        Scene::SetActive(&scene);
        loop.SetScene(&scene);
    }
    ~PhysicsFixture() override {
        // Done while log and step still exist: members are destroyed in reverse order, so the
        // scene itself would go after them.
        scene.Teardown();
        Scene::SetActive(nullptr);
        RoutineScheduler::Instance().Clear();
    }

    // Runs `count` frames of one fixed step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the frame runs, so reports from the first frame carry 1.
            ++step;
            loop.RunFrame(Time::FixedDeltaTime());
        }
    }

    SceneObject& Object(const std::string& name, const Vector3& position, SceneObject* parent = nullptr) {
        SceneObject& o = scene.CreateObject(name, parent);
        o.GetTransform().SetPosition(position);
        return o;
    }
    BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size,
                     bool trigger = false) {
        auto& c = Object(name, position).AddComponent<BoxCollider>();
        c.Size = size;
        c.IsTrigger = trigger;
        return c;
    }
    SphereCollider& Sphere(const std::string& name, const Vector3& position, float radius,
                           bool trigger = false) {
        auto& c = Object(name, position).AddComponent<SphereCollider>();
        c.Radius = radius;
        c.IsTrigger = trigger;
        return c;
    }
    Contacts& Listen(Component& on) { return on.GetSceneObject().AddComponent<Contacts>(log, step); }
    // Log entries of one step.
    ContactLog At(int s) const {
        ContactLog out;
        // The colon keeps step 1 from also matching step 12. For step 1, "1:Zone:Begin:Seen" comes
        // back as "Zone:Begin:Seen".
        const std::string prefix = std::to_string(s) + ":";
        for (const auto& e : log)
            if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
        return out;
    }
    PhysicsWorld& World() { return PhysicsWorld::Of(scene); }

    Scene scene{"PhysicsTest"};
    FrameLoop loop;
    ContactLog log;
    int step = 0;
};

} // namespace engine::test
