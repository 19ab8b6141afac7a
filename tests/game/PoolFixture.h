#pragma once
// Pools as the game makes them: projectile and effect templates and pool entry assets written to
// the test's content folder, and a pool component loaded from a scene document that lists the
// entries, so every pool wakes with its entries, as in Main.json.
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "game/units/ParticlesObjectPool.h"
#include "game/units/ProjectileBallistic.h"
#include "game/units/ProjectilesObjectPool.h"

namespace combat_test {

// Whoever sends the test's shots.
class TestSender : public engine::Component, public game::IProjectileSender {
public:
    std::string Self = "BlueTeam", Enemy = "RedTeam";
    const std::string& SelftTag() const override { return Self; }
    const std::string& EnemyTag() const override { return Enemy; }
};

// One pool entry: the type's name, the template's name in the content folder, the start count.
struct PoolEntry {
    std::string Type;
    std::string Template;
    int StartCount = 1;
};

class PoolFixture : public CombatFixture {
protected:
    // A shot template as the game's: a trigger sphere cast along its path and a component of
    // `type` ("Projectile", "ProjectileBallistic") with the given extra fields ("\"LifeTime\": 1").
    void ShotTemplate(const std::string& name, const std::string& type = "Projectile",
                      const std::string& fields = "", float radius = 0.25f) {
        content.Template(name, R"({"name": ")" + name + R"(", "components": [{"type": "SphereCollider", )" +
                                   R"("IsTrigger": true, "CastAlongPath": true, "Radius": )" +
                                   std::to_string(radius) + R"(}, {"type": ")" + type + "\"" +
                                   (fields.empty() ? "" : ", " + fields) + "}]}");
    }
    // An effect template as the game's: a Particle playing a short particle system of its own
    // object, which switches the object off once played (and so hands the copy back).
    void EffectTemplate(const std::string& name) {
        content.Template(
            name,
            R"({"name": ")" + name + R"(", "components": [{"type": "ParticleSystem", )" +
                R"("Settings": {"PlayOnAwake": false, "Loop": false, "Duration": 0.5, )" +
                R"("StartLifetime": {"Min": 0.5, "Max": 0.5}, "StopAction": "Disable"}}, {"type": "Particle", )" +
                R"("_vfx": {"ref": ".", "component": "ParticleSystem"}}]})");
    }

    game::ProjectilesObjectPool& ProjectilePool(const std::vector<PoolEntry>& entries,
                                                const std::string& name = "Projectiles") {
        return Pool<game::ProjectilesObjectPool>(name, "ProjectilesObjectPool", "_object",
                                                 "ProjectileObjectInPool", entries);
    }
    game::ParticlesObjectPool& ParticlePool(const std::vector<PoolEntry>& entries,
                                            const std::string& name = "Particles") {
        return Pool<game::ParticlesObjectPool>(name, "ParticlesObjectPool", "_objects",
                                               "ParticleObjectInPool", entries);
    }

    // The copies the pool `name` holds of a type: the children of its type's holder.
    std::vector<engine::SceneObject*> Copies(const std::string& pool, const std::string& type) {
        std::vector<engine::SceneObject*> out;
        if (engine::SceneObject* holder = scene.Find(pool + "/" + type))
            for (engine::Transform* t : holder->GetTransform().Children())
                out.push_back(&t->GetSceneObject());
        return out;
    }

private:
    template <class P>
    P& Pool(const std::string& name, const std::string& component, const std::string& field,
            const std::string& asset, const std::vector<PoolEntry>& entries) {
        std::string list;
        for (const PoolEntry& e : entries) {
            const std::string file = "pools/Entry" + std::to_string(_entries++);
            content.Asset(file, R"({"type": ")" + asset + R"(", "_type": ")" + e.Type +
                                    R"(", "_template": )" + R"({"template": ")" + e.Template +
                                    R"("}, "_startCount": )" + std::to_string(e.StartCount) + "}");
            list += (list.empty() ? "" : ", ") + std::string(R"({"asset": ")") + file + "\"}";
        }
        content.Load(scene, R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": ")" +
                                component + R"(", ")" + field + R"(": [)" + list + "]}]}]}");
        return *scene.Find(name)->GetComponent<P>();
    }

    int _entries = 0;
};

} // namespace combat_test
