// The offers' templates as the game ships them load, and a crate, gift or drop zone authored
// without a part it cannot work without fails its load naming the file and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentError.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestContent.h"

namespace {

// Parses the file anew on every call, so a test may damage the returned tree without touching
// another case. A wrong path does not give an empty object: the parse of an unopened stream
// throws.
nlohmann::json GameTemplate(const std::string& path) {
    std::ifstream in(testing_support::SourceContentDir() + "/templates/" + path + ".json");
    return nlohmann::json::parse(in);
}

// Returns a reference into the tree it was given, so erasing or assigning through it changes that
// tree. It looks at the object's own components, not at its children's, and takes the first of the
// type.
nlohmann::json& ComponentOf(nlohmann::json& object, const std::string& type) {
    for (nlohmann::json& c : object["components"])
        if (c["type"] == type) return c;
    throw std::logic_error("no " + type);
}

struct BrokenCase {
    const char* Name;
    const char* Template;
    // Edits the freshly parsed root in place, before it is loaded.
    std::function<void(nlohmann::json&)> Break;
    // Text the error message has to contain; a plain substring, so an indexed name such as
    // _walls[4] works too.
    const char* Field;
};

TEST(RewardOffersContent, AnOfferWithoutAPartItNeedsFailsItsLoadNamingTheField) {
    // The inner lambda copies both pointers, which is enough because the callers pass string
    // literals.
    const auto without = [](const char* type, const char* field) {
        return [=](nlohmann::json& root) { ComponentOf(root, type).erase(field); };
    };
    // Each case does one kind of damage, so the message can be matched to it. The empty wall is
    // appended behind the authored ones and is expected at index 4, which means the template holds
    // four walls, 0 to 3.
    const BrokenCase cases[] = {
        {"crate without its parachute", "offers/AirDrop", without("AirDrop", "_parashute"), "_parashute"},
        {"crate without its trail", "offers/AirDrop", without("AirDrop", "_redTrailVfx"), "_redTrailVfx"},
        {"crate without its dispenser", "offers/AirDrop", without("AirDrop", "_tokensDispencer"),
         "_tokensDispencer"},
        {"crate without its content", "offers/AirDrop", without("AirDrop", "_popUpContent"), "_popUpContent"},
        {"crate with a wall left empty", "offers/AirDrop",
         [](nlohmann::json& root) { ComponentOf(root, "AirDrop")["_walls"].push_back(nullptr); },
         "_walls[4]"},
        {"crate whose own collider is solid", "offers/AirDrop",
         [](nlohmann::json& root) { ComponentOf(root, "BoxCollider")["IsTrigger"] = false; }, "components"},
        {"gift without its content", "offers/TokensGift", without("TokensGift", "_popUpContent"),
         "_popUpContent"},
        {"gift without its dispenser", "offers/TokensGift", without("TokensGift", "_tokensDispencer"),
         "_tokensDispencer"},
        {"gift without its model", "offers/TokensGift", without("TokensGift", "_skin"), "_skin"},
        {"gift whose zone is its dispenser's", "offers/TokensGift",
         [](nlohmann::json& root) {
             // The reference itself is valid here; what has to be refused is that it names the
             // dispenser's zone instead of the gift's own collider.
             ComponentOf(root, "TokensGift")["_collider"] =
                 nlohmann::json{{"ref", "Dispencer/Zone"}, {"component", "CylinderCollider"}};
         },
         "_collider"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        nlohmann::json root = GameTemplate(c.Template);
        c.Break(root);
        try {
            // A ContentError is the one accepted outcome: a load that succeeds is recorded as a
            // failure, and another exception type escapes the loop and fails the test.
            testing_support::TestContent::Shared().InstantiateJson(root.dump());
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            const std::string what = e.what();
            // The template is loaded from text, so the file named in the message is the one under
            // templates/test/, not the offer's path in c.Template.
            EXPECT_NE(what.find("templates/test/"), std::string::npos) << what;
            EXPECT_NE(what.find(c.Field), std::string::npos) << what;
        }
    }
}

TEST(RewardOffersContent, ADropZoneWithoutItsCrateOrPointsFailsItsLoadNamingTheField) {
    // A complete zone with both points as children; the loop takes one field at a time out of a
    // fresh parse of it.
    const std::string zone = R"({"name": "AirDropZone", "components": [
        {"type": "CylinderCollider", "IsTrigger": true, "Radius": 1.2, "Height": 2},
        {"type": "AirDropSpawner", "_template": {"template": "offers/AirDrop"},
         "_targetPoint": {"ref": "TargetPoint"}, "_spawnPoint": {"ref": "SpawnPoint"}}],
        "children": [{"name": "TargetPoint"}, {"name": "SpawnPoint"}]})";
    for (const char* field : {"_template", "_targetPoint", "_spawnPoint"}) {
        SCOPED_TRACE(field);
        nlohmann::json root = nlohmann::json::parse(zone);
        ComponentOf(root, "AirDropSpawner").erase(field);
        try {
            testing_support::TestContent::Shared().InstantiateJson(root.dump());
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

} // namespace
