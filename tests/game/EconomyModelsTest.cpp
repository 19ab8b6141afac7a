// The economy's small pieces: the compact count text (with a point, whatever the locale), the
// resources model with its refusal of a negative amount and its never-to-zero spend, and the
// upgrade flourish.
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "CombatFixture.h"
#include "TokenFixture.h"
#include "engine/content/ContentError.h"
#include "engine/core/Errors.h"
#include "engine/fx/ParticleSystem.h"
#include "game/economy/TokenResourcesModel.h"
#include "game/economy/UpgradeEffect.h"
#include "game/ui/ValueFormatter.h"

using game::TokenType;

namespace {

// Literal values or small JSON objects go in, and the tests compare the text, the stored amounts
// or the path of the load error that comes out. The formatting and resource checks need no scene.
// The load checks build an object from JSON and expect a ContentError in place of a finished
// object. The flourish test ties a tween clock to the fixture's loop, so the test itself decides
// how far the scale animation has run before it looks. Table rows carry or derive their own names,
// which become part of the test names.
struct FormatCase {
    int Value;
    const char* Text;
};

class CompactCount : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompactCount, ReadsAsThePlayerExpects) {
    EXPECT_EQ(game::ValueFormatter::Format(GetParam().Value), GetParam().Text);
}

// The rows fix the rounding rules. Thousands are rounded to one decimal and a zero decimal is
// dropped, so 1250 gives 1.25 and then "1.3K". The unit is picked before rounding: 999999 is still
// below a million, so it rounds up to "1000K" and not to "1M". Millions keep their digits, as
// 1234567 shows, and negative numbers are printed in full without a suffix.
INSTANTIATE_TEST_SUITE_P(Table, CompactCount,
                         ::testing::Values(FormatCase{0, "0"}, FormatCase{999, "999"}, FormatCase{1000, "1K"},
                                           FormatCase{1250, "1.3K"}, FormatCase{1500, "1.5K"},
                                           FormatCase{999999, "1000K"}, FormatCase{1000000, "1M"},
                                           FormatCase{2500000, "2.5M"}, FormatCase{1234567, "1.234567M"},
                                           FormatCase{-5, "-5"}, FormatCase{-2000, "-2000"}),
                         [](const auto& info) {
                             const int v = info.param.Value;
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign becomes a word: -5 is named "minus_5".
                             return (v < 0 ? "minus_" : "") + std::to_string(v < 0 ? -v : v);
                         });

// A decimal comma in the process locale changes nothing.
struct CommaPoint : std::numpunct<char> {
    // Only the decimal point is replaced. The base facet does no digit grouping, so a comma in the
    // output could come from nowhere but this function.
    char do_decimal_point() const override { return ','; }
};

TEST(CompactCountLocale, AlwaysWithAPoint) {
    // The locale takes ownership of the new facet and deletes it with its last copy, so there is
    // no delete here. The call returns the old global locale, which must be kept for the restore
    // below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const std::string thousands = game::ValueFormatter::Format(1500),
                      millions = game::ValueFormatter::Format(2500000);
    // The global locale belongs to the whole process, so it is put back as soon as both strings
    // exist, before the checks and before another test can format a number.
    std::locale::global(previous);
    EXPECT_EQ(thousands, "1.5K");
    EXPECT_EQ(millions, "2.5M");
}

// The steps build on one model: Silver goes from absent to 5 and then to 3, while Gold must still
// be absent after the refused call so that the later spends start from a known 10.
TEST(ResourcesModel, AmountsAddRefuseANegativeValueAndNeverSpendDownToZero) {
    game::TokenResourcesModel model;
    EXPECT_TRUE(model.Resources().empty());
    EXPECT_FALSE(model.TrySpend(TokenType::Silver, 1)) << "an absent kind";
    model.Add(TokenType::Silver, 5);
    model.Add(TokenType::Silver, -2);
    EXPECT_EQ(model.Resources().at(TokenType::Silver), 3) << "no sign test on Add";
    try {
        model.SetResourceValue(TokenType::Gold, -1);
        FAIL() << "no throw";
    } catch (const engine::ArgumentError& e) {
        // The whole message is compared, including its wording and the name of the kind, so a
        // change to the text has to be made here as well.
        EXPECT_STREQ(e.what(), "Resource Gold value -1 cant be less then zero");
    }
    // The refusal comes before anything is stored: the throw leaves no Gold entry behind, not even
    // one of zero.
    EXPECT_EQ(model.Resources().count(TokenType::Gold), 0u);
    model.SetResourceValue(TokenType::Gold, 10);
    EXPECT_FALSE(model.TrySpend(TokenType::Gold, 10)) << "exactly the stored amount";
    EXPECT_EQ(model.Resources().at(TokenType::Gold), 10);
    // Nine of ten leaves 1, the smallest remainder a spend may leave. Spending all ten was refused
    // above and left the amount untouched.
    EXPECT_TRUE(model.TrySpend(TokenType::Gold, 9));
    EXPECT_EQ(model.Resources().at(TokenType::Gold), 1);
}

// A part the component cannot work without, missing from its content, stops the load there.
struct MissingPart {
    const char* Name;
    const char* Components; // the object's components, as JSON
    const char* Path;       // where the load stops
};

// The fixture already brings the gtest base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second one.
class MissingParts : public combat_test::CombatFixture, public ::testing::WithParamInterface<MissingPart> {};

TEST_P(MissingParts, AreRefusedWhenContentLoads) {
    try {
        testing_support::TestContent::Shared().InstantiateJson(
            std::string(R"({"name": "Part", "components": )") + GetParam().Components + "}");
        // Reaching this line means the load went through. FAIL returns from the test, so the
        // handler below sees only errors thrown by the load.
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.JsonPath(), GetParam().Path) << e.what();
    }
}

// Each row supplies just enough to get past the earlier checks. "stack" lacks both its container
// and its effect and is stopped at the container; "stack_effect" adds the container and is stopped
// at the effect. The index in the path counts from zero within the components array, so
// "haptics_sounds", whose first two components are complete, fails at components[2].
INSTANTIATE_TEST_SUITE_P(
    Table, MissingParts,
    ::testing::Values(MissingPart{"stack", R"([{"type": "TokensStack"}])", "components[0]._stackContainer"},
                      MissingPart{"stack_effect",
                                  R"([{"type": "TokensStack", "_stackContainer": {"ref": "."}}])",
                                  "components[0]._spendVFX"},
                      MissingPart{"label", R"([{"type": "TokensStackView"}])", "components[0]._tokensStack"},
                      MissingPart{"dispenser", R"([{"type": "TokensDispencer"}])", "components[0]._trigger"},
                      MissingPart{"haptics", R"([{"type": "StackHaptics"}])", "components[0]._stack"},
                      MissingPart{"haptics_sounds", R"([{"type": "ParticleSystem"},
            {"type": "TokensStack", "_stackContainer": {"ref": "."},
             "_spendVFX": {"ref": ".", "component": "ParticleSystem"}},
            {"type": "StackHaptics", "_stack": {"ref": ".", "component": "TokensStack"}}])",
                                  "components[2]._stackAudio"},
                      MissingPart{"flourish", R"([{"type": "UpgradeEffect"}])", "components[0]._scalable"},
                      MissingPart{"station_zone", R"([{"type": "SphereCollider"},
            {"type": "UpgradeTankTrigger", "_collider": {"ref": ".", "component": "SphereCollider"}}])",
                                  "components[1]._spriteRenderer"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(MissingPart, ATokenOrAZoneWithoutItsColliderIsRefused) {
    for (const char* type : {"Token", "CheckpointTrigger"}) {
        // Both kinds share the same assertions, so the trace adds the component type to a failure
        // message.
        SCOPED_TRACE(type);
        try {
            testing_support::TestContent::Shared().InstantiateJson(
                std::string(R"({"name": "Bare", "components": [{"type": ")") + type + R"("}]})");
            FAIL() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.JsonPath(), "components[0]._collider") << e.what();
        }
    }
}

class Flourish : public combat_test::CombatFixture {
protected:
    // Built after the fixture base, whose loop it takes, and destroyed before it.
    combat_test::TweenClock tweens{loop};
};

// The particle system neither loops nor plays on awake, so finding it playing after Play shows
// that the effect started it. The panel's child "Line" is what gets scaled, not the panel itself.
TEST_F(Flourish, TheUpgradedElementPopsFromItsStartScaleAndTheEffectPlays) {
    engine::SceneObject& o = testing_support::TestContent::Shared().InstantiateJson(R"({
     "name": "Panel",
     "components": [{"type": "UpgradeEffect", "_scalable": {"ref": "Line"},
                     "_upgradeVFX": {"ref": "Sparks", "component": "ParticleSystem"},
                     "_startScale": [0.9, 0.9, 0.9], "_scaleDuration": 0.3}],
     "children": [{"name": "Line"},
                  {"name": "Sparks", "components": [{"type": "ParticleSystem",
                   "Settings": {"Loop": false, "PlayOnAwake": false}}]}]
    })");
    engine::Transform& line = *o.GetTransform().Find("Line");
    auto& sparks = *o.GetTransform().Find("Sparks")->GetSceneObject().GetComponent<engine::ParticleSystem>();
    auto& effect = *o.GetComponent<game::UpgradeEffect>();
    effect.Play();
    EXPECT_EQ(line.LocalScale(), engine::Vector3(0.9f, 0.9f, 0.9f));
    EXPECT_TRUE(sparks.IsPlaying());
    Seconds(0.1);
    // A third of the 0.3 second duration has passed. The check only asks for a value strictly
    // between start and end, so it does not depend on the easing curve.
    const float midway = line.LocalScale().x;
    EXPECT_GT(midway, 0.9f);
    EXPECT_LT(midway, 1.0f);
    effect.Play(); // a second upgrade while the first pop runs starts over
    EXPECT_EQ(line.LocalScale(), engine::Vector3(0.9f, 0.9f, 0.9f));
    // Slightly longer than the full duration, counted from the second Play, so the restarted pop
    // has finished and the scale rests at exactly one.
    Seconds(0.35);
    EXPECT_EQ(line.LocalScale(), engine::Vector3(1, 1, 1));
}

} // namespace
