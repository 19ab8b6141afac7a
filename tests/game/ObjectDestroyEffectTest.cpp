// A destroyed vehicle or tower blowing up, on the game's own tower template with its pools as the
// game makes them: the explosion goes off first, then the pooled fire, then a copy of each effect
// template in list order, all where the tower stood and unturned; the copies and the explosion
// then remove themselves and the fire goes back to its pool, so nothing stays. The load refuses
// what could not work that way, naming the file and the field.
#include <string>
#include <vector>

#include "EnemyBuilder.h"
#include "PoolFixture.h"
#include "TokenFixture.h"
#include "ZoneFixture.h"
#include "engine/content/ContentError.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/units/Health.h"
#include "game/units/Particle.h"
#include "game/units/ParticlesObjectPool.h"
#include "game/units/Tower.h"
#include "game/world/Explosion.h"
#include "game/world/ObjectDestroyEffect.h"

namespace {

// Writes down, as its object becomes active, the object's name and whether the tower's explosion
// had already gone off: how the test sees the order of the effects.
class ShowsUp : public engine::Component {
public:
    // Has no fields to load, yet the type still needs a Reflect to be registered and named in
    // templates.
    static void Reflect(engine::TypeBuilder<ShowsUp>&) {}
    // Static because the copies are made by the code being tested, which gives the test no handle
    // on them. It is shared by the tests, so it has to be cleared before each use.
    static inline std::vector<std::string> Log;
    // Set by SpawnTower to the newest tower's parts. A Ref reads as null once its object is
    // destroyed, so a later wake-up does not reach into a dead explosion.
    static inline engine::Ref<engine::SceneObject> ExplosionParts;

protected:
    void OnEnable() override {
        // The parts' own active flag stands for "the explosion has gone off". An effect that woke
        // too early, or with no tower set, is logged by its bare name, and the comparison then
        // fails.
        engine::SceneObject* parts = ExplosionParts.Get();
        Log.push_back(GetSceneObject().Name() + (parts && parts->ActiveSelf() ? " after the explosion" : ""));
    }
};

// A short burst, authored pointing up, that removes its object once played (`stop` and `loop`
// as given).
std::string Burst(const std::string& name, const std::string& stop = "Destroy", bool loop = false,
                  const std::string& extra = "") {
    // `extra` is pasted inside the component array right after the ParticleSystem, so it has to
    // begin with a comma, as in `, {"type": "ShowsUp"}`. The authored rotation matters as well: a
    // copy that kept it would not pass the check for being unturned.
    return R"({"name": ")" + name + R"(", "transform": {"rotation": [-90, 0, 0]},)" +
           R"( "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false, "Loop": )" +
           (loop ? "true" : "false") +
           R"(, "Duration": 0.5, "StartLifetime": {"Min": 0.5, "Max": 0.5}, "StopAction": ")" + stop +
           R"("}})" + extra + "]}";
}

class ObjectDestroyEffectTest : public combat_test::PoolFixture {
protected:
    // ShowsUp is registered before the templates that name it. Debris and Smoke end with Destroy
    // and so remove themselves, while Fire ends with Disable, which leaves its object in the pool
    // to be handed out again.
    ObjectDestroyEffectTest() {
        content.Registry().RegisterComponent<ShowsUp>();
        combat_test::UseGameUnits(content);
        combat_test::TokenPool(); // for the tokens the tower throws
        ShowsUp::Log.clear();
        content.Template("Debris", Burst("Debris", "Destroy", false, R"(, {"type": "ShowsUp"})"));
        content.Template("Smoke", Burst("Smoke", "Destroy", false, R"(, {"type": "ShowsUp"})"));
        content.Template("Fire", R"({"name": "Fire", "components": [{"type": "ParticleSystem", "Settings": {
            "PlayOnAwake": false, "Loop": false, "Duration": 0.5, "StartLifetime": {"Min": 0.5, "Max": 0.5},
            "StopAction": "Disable"}}, {"type": "Particle", "_vfx": {"ref": ".", "component": "ParticleSystem"}},
            {"type": "ShowsUp"}]})");
        // The game's tower, burning with the test's effects.
        content.Template("Tower",
                         R"({"template": "units/Tower", "name": "Tower", "overrides": {".": {"fields":
            {"ObjectDestroyEffect": {"_vfx": [{"template": "Debris"}, {"template": "Smoke"}]}}}}})");
    }
    // The static would outlive the scene, so it is let go before the base class takes the scene
    // down.
    ~ObjectDestroyEffectTest() override { ShowsUp::ExplosionParts.Reset(); }

    // Kept out of the constructor so that one test can run without a pool. Since it empties the
    // log, it must be called before the tower is destroyed, or the entries of interest would be
    // lost.
    void FirePool() {
        ParticlePool({{"Fire", "Fire", 1}});
        ShowsUp::Log.clear(); // the pool's own copy woke
    }
    // The turn of 70 degrees is there so that "unturned" means something: effects that copied the
    // tower's rotation would be caught. The log follows one tower at a time, since ExplosionParts
    // is overwritten here.
    game::Tower& SpawnTower(engine::Vector3 at) {
        engine::SceneObject& o = content.Spawn("Tower", at);
        o.GetTransform().SetRotation(engine::math::Euler(0, 70, 0));
        ShowsUp::ExplosionParts = &o.GetTransform().Find("Explosion/Parts")->GetSceneObject();
        return *o.GetComponent<game::Tower>();
    }
    // Kills through Health, with far more damage than a tower should withstand, so that the death
    // runs its usual course. Calling engine::Destroy on the object would be a different path.
    void Destroy(game::Tower& tower) { tower.GetSceneObject().GetComponent<game::Health>()->Damage(1e6f); }
    combat_test::TweenClock tweens{loop};

    std::vector<engine::SceneObject*> Roots(const std::string& name) {
        std::vector<engine::SceneObject*> out;
        // Counts just objects without a parent, so a child that happens to share the name is left
        // out.
        for (const auto& o : scene.Objects())
            if (!o->GetTransform().Parent() && o->Name() == name) out.push_back(o.get());
        return out;
    }
};

TEST_F(ObjectDestroyEffectTest, TheExplosionThenThePooledFireThenEachCopyInListOrderWhereTheTowerStood) {
    FirePool();
    const engine::Vector3 at{6, 0, -4};
    game::Tower& tower = SpawnTower(at);
    ASSERT_EQ(tower.GetSceneObject().GetComponent<game::ObjectDestroyEffect>()->Destroyable(), &tower);
    // Looked up before the death, because the explosion is detached from the tower then and could
    // no longer be found as its child.
    engine::SceneObject& explosion = tower.GetTransform().Find("Explosion")->GetSceneObject();
    Destroy(tower);
    // No frame has run since the damage, so the whole sequence has to happen inside that call.
    // Comparing the complete list checks order, count and the explosion's lead in one go.
    EXPECT_EQ(ShowsUp::Log,
              (std::vector<std::string>{"Fire after the explosion", "Debris after the explosion",
                                        "Smoke after the explosion"}));
    EXPECT_EQ(explosion.GetTransform().Parent(), nullptr) << "the explosion stays where the tower fell";
    EXPECT_NEAR(glm::distance(explosion.GetTransform().Position(), at), 0, 1e-4f);

    std::vector<engine::SceneObject*> fire = Copies("Particles", "Fire");
    ASSERT_EQ(fire.size(), 1u);
    EXPECT_TRUE(fire[0]->ActiveSelf());
    EXPECT_TRUE(fire[0]->GetComponent<engine::ParticleSystem>()->IsPlaying());
    EXPECT_NEAR(glm::distance(fire[0]->GetTransform().Position(), at), 0, 1e-4f);
    for (const char* name : {"Debris", "Smoke"}) {
        std::vector<engine::SceneObject*> copies = Roots(name);
        ASSERT_EQ(copies.size(), 1u) << name;
        EXPECT_NEAR(glm::distance(copies[0]->GetTransform().Position(), at), 0, 1e-4f) << name;
        EXPECT_EQ(copies[0]->GetTransform().Rotation(), engine::math::Identity()) << name << " unturned";
        EXPECT_TRUE(copies[0]->GetComponent<engine::ParticleSystem>()->IsPlaying()) << name;
    }
}

TEST_F(ObjectDestroyEffectTest, OncePlayedTheCopiesAndTheExplosionGoAndTheFireIsBackInItsPool) {
    FirePool();
    // Taken after the pool is built, so its holder and its one fire belong to the baseline and may
    // stay.
    const size_t objectsBefore = scene.Objects().size();
    // Refs again, so that a copy's removal can be seen as null after the object is gone; plain
    // pointers would dangle.
    std::vector<engine::Ref<engine::SceneObject>> copies;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("tower " + std::to_string(i));
        game::Tower& tower = SpawnTower({10.0f * i, 0, 0});
        engine::Ref<engine::SceneObject> explosion =
            &tower.GetTransform().Find("Explosion")->GetSceneObject();
        Destroy(tower);
        for (const char* name : {"Debris", "Smoke"})
            for (engine::SceneObject* copy : Roots(name))
                copies.emplace_back(copy);
        // A burst emits for 0.5 s and its particles live 0.5 s, so it is over within a second. The
        // fire has the same timing, and its Disable action switches it off for the next tower.
        Seconds(1);
        for (const auto& copy : copies)
            EXPECT_FALSE(copy.Get()) << "removed itself once played";
        std::vector<engine::SceneObject*> fire = Copies("Particles", "Fire");
        ASSERT_EQ(fire.size(), 1u) << "the one pooled fire served both towers";
        EXPECT_FALSE(fire[0]->ActiveSelf()) << "back in its pool";
        EXPECT_TRUE(explosion.Get()) << "still burning";
        // With the second already passed this makes 4.1 in total. The explosion outlasts the
        // bursts but has to be gone by then.
        Seconds(3.1);
        EXPECT_FALSE(explosion.Get());
    }
    // Two towers with two effects make four. The list is not emptied between rounds, so a
    // first-round copy that lingered would be collected again and push the count up.
    EXPECT_EQ(copies.size(), 4u);
    EXPECT_EQ(scene.Objects().size(), objectsBefore) << "nothing the two towers left stays";
}

TEST_F(ObjectDestroyEffectTest, WithoutAFireInThePoolTheTowerStillDiesAndBlowsUpAndTheLogSaysWhy) {
    combat_test::ErrorLines errors;
    game::Tower& tower = SpawnTower({});
    // Holds the tower without keeping it alive, so the last check can tell that an effect failing
    // for want of a pool did not stop the removal.
    engine::Ref<game::Tower> held = &tower;
    Destroy(tower);
    EXPECT_EQ(ShowsUp::Log,
              (std::vector<std::string>{"Debris after the explosion", "Smoke after the explosion"}));
    // Exactly one line is expected, and the assertion stops the test before Lines[0] is read from
    // an empty list. The line has to name both the tower and the effect type that was not there.
    ASSERT_EQ(errors.Lines.size(), 1u);
    EXPECT_NE(errors.Lines[0].find("'Tower'"), std::string::npos) << errors.Lines[0];
    EXPECT_NE(errors.Lines[0].find("Fire"), std::string::npos) << errors.Lines[0];
    Frames(1);
    EXPECT_FALSE(held) << "its death went on";
}

TEST_F(ObjectDestroyEffectTest, TheLoadRefusesWhatCouldNotPlayOutAndGoNamingTheFileAndTheField) {
    // Each of these breaks one rule and is otherwise a valid burst: a loop would not end, while
    // Disable and None would leave the copy in the scene.
    content.Template("Looping", Burst("Looping", "Destroy", true));
    content.Template("Disabling", Burst("Disabling", "Disable"));
    content.Template("Kept", Burst("Kept", "None"));
    struct Case {
        const char* Fields;
        const char* Path;
    };
    // The first row puts a good effect before the bad one, so the reported index must be 1 and not
    // simply the first. The last row points at a component that exists but is of the wrong kind,
    // which has to be refused just like null.
    const Case cases[] = {
        {R"("_vfx": [{"template": "Debris"}, {"template": "Looping"}])", "_vfx[1]"},
        {R"("_vfx": [{"template": "Disabling"}])", "_vfx[0]"},
        {R"("_vfx": [{"template": "Kept"}])", "_vfx[0]"},
        {R"("_vfx": [null])", "_vfx[0]"},
        {R"("_explosion": null)", "_explosion"},
        {R"("_destroyable": null)", "_destroyable"},
        {R"("_destroyable": {"ref": ".", "component": "Health"})", "_destroyable"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fields);
        // A fresh name per row keeps one refused template from standing in for the next.
        const std::string name = "Broken" + std::to_string(n++);
        content.Template(name, R"({"template": "units/Tower", "name": "T", "overrides": {".": {"fields":
            {"ObjectDestroyEffect": {)" +
                                   std::string(c.Fields) + "}}}}}");
        try {
            content.Spawn(name);
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(".json: "), std::string::npos) << what;
            // The dot before and the colon after pin down the whole path, as in "._vfx[1]:", so a
            // message naming just the list would not pass.
            EXPECT_NE(what.find(std::string(".") + c.Path + ":"), std::string::npos) << what;
        }
    }
}

} // namespace
