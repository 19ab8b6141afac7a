// The token pool and the commander's stack on a real scene, built from content: the column's cap
// and the counted surplus, spends (from the surplus first, a caller's mistake refused before
// anything is taken), landing heights, the standing column of a dispenser, the pool's idle list,
// the count label, and the two invariants over random sequences: every token in exactly one place,
// and no counted surplus while the column is short.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "TokenFixture.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "game/economy/TokensStack.h"
#include "game/economy/TokensStackHelper.h"
#include "game/economy/TokensStackView.h"

using engine::Vector3;
using game::IResource;
using game::Token;
using game::TokenType;

namespace {

// The commander's stack as the scene configures it: the column on a container, a 0.3 s fly-in,
// the spend burst on the container; and a label following it.
constexpr const char* CarrierJson = R"({
 "name": "Carrier",
 "components": [
  {"type": "TokensStack", "_stackContainer": {"ref": "Back"}, "_animationDuration": 0.3,
   "_spendVFX": {"ref": "Back/Burst", "component": "ParticleSystem"}}
 ],
 "children": [
  {"name": "Back", "transform": {"position": [0, 1, -0.5]},
   "children": [{"name": "Burst", "components": [{"type": "ParticleSystem",
                 "Settings": {"Loop": false, "PlayOnAwake": false, "RateOverTime": 0}}]}]},
  {"name": "Label", "components": [
   {"type": "UiRect"}, {"type": "Text", "Value": "start"},
   {"type": "TokensStackView", "_tokensStack": {"ref": ".", "component": "TokensStack"},
    "_tokensCount": {"ref": "Label", "component": "Text"}}]}
 ]
})";

// Puts a carrier with a stack, a label and a burst beside a pool of silver tokens, and counts the
// stack's events. Count() covers two things: the tokens standing in the column, at most 99, and a
// surplus that is only a number, because the tokens beyond the cap went back to the pool. The
// tests compare events, column, surplus and idle tokens to see that these stay in step.
class TokenStack : public combat_test::CombatFixture {
protected:
    // The pool and the stack are member initialisers, so both exist before these subscriptions.
    // Counting starts before a test can add or spend anything.
    TokenStack() {
        stack.Added().Subscribe([this](IResource* r) {
            ++added;
            landed.push_back(r);
        });
        stack.Removed().Subscribe([this](IResource*) { ++removed; });
        stack.Spended().Subscribe([this] { ++spended; });
    }

    // A token from the pool, taken, as the commander's pick-up hands it to the stack.
    Token& Taken() {
        Token& token = pool.GetToken(TokenType::Silver);
        // GetToken gives a token that can be taken; taking it switches its collider off and makes
        // it untakeable, the state in which the stack receives tokens.
        token.Take();
        return token;
    }
    // Without animation each token lands within its own call, so the count is up to date on
    // return. With it, the tokens count only once they have landed.
    void AddTokens(int count, bool animate = false) {
        for (int i = 0; i < count; ++i)
            stack.Add(&Taken(), animate);
    }
    // The pool's idle tokens in the order it hands them out, as the scene shows them: the switched-off
    // tokens under the pool's object, its kind's container (the copies it made) first, then those
    // handed back, in the order they came back.
    std::vector<Token*> Idle() const {
        std::vector<Token*> idle;
        // The flag includes inactive objects, which idle tokens are. The search stays below the
        // pool's object, so a hidden token in the column is not mistaken for an idle one.
        for (Token* token : pool.GetSceneObject().GetComponentsInChildren<Token>(true))
            if (!token->GetSceneObject().ActiveSelf()) idle.push_back(token);
        return idle;
    }
    bool IsIdle(const Token* token) const {
        const std::vector<Token*> idle = Idle();
        return std::find(idle.begin(), idle.end(), token) != idle.end();
    }
    bool InColumn(const IResource* r) const {
        return std::find(stack.Column().begin(), stack.Column().end(), r) != stack.Column().end();
    }
    // What is counted but has no token standing for it: a count of 150 with 99 in the column gives
    // 51.
    int Surplus() const { return stack.Count() - int(stack.Column().size()); }
    // Measured on the first idle token, so at least one token must be idle when this is called.
    float Height() const { return Idle().front()->Height(); }
    // Found by name and used unchecked, so the names here and in the next two helpers must match
    // CarrierJson.
    engine::Transform& Back() const { return *stack.GetTransform().Find("Back"); }
    engine::ParticleSystem& Burst() const {
        return *Back().Find("Burst")->GetSceneObject().GetComponent<engine::ParticleSystem>();
    }
    engine::Text& Label() const {
        return *stack.GetTransform().Find("Label")->GetSceneObject().GetComponent<engine::Text>();
    }

    // Set up before the pool and the stack, so earlier tweens are dead before these objects exist,
    // and destroyed before the base fixture tears down.
    combat_test::TweenClock tweens{loop};
    game::TokensObjectPool& pool = combat_test::TokenPool();
    game::TokensStack& stack = *testing_support::TestContent::Shared()
                                    .InstantiateJson(CarrierJson)
                                    .GetComponent<game::TokensStack>();
    int added = 0, removed = 0, spended = 0;
    std::vector<IResource*> landed;
};

// The parameter says whether tokens fly in or land at once; both ways must end in the same state.
class AddMany : public TokenStack, public ::testing::WithParamInterface<bool> {};

TEST_P(AddMany, AHundredAndFiftyTokensShowNinetyNineAndCountTheRest) {
    const bool animate = GetParam();
    std::vector<Token*> tokens;
    for (int i = 0; i < 150; ++i) {
        tokens.push_back(&Taken());
        stack.Add(tokens.back(), animate);
    }
    if (animate) {
        EXPECT_EQ(stack.Count(), 0) << "tokens in flight are not counted yet";
        // The 0.3 s fly-in and a little over. All 150 took off together, so all of them have
        // landed.
        Seconds(0.35);
    }
    EXPECT_EQ(stack.Count(), 150);
    EXPECT_EQ(stack.Column().size(), 99u);
    EXPECT_EQ(added, 150);
    int backInPool = 0;
    for (Token* token : tokens) {
        const bool idle = IsIdle(token);
        // Two flags that must differ mean exactly one is true: a token in both places fails, and
        // so does a token in neither.
        EXPECT_NE(idle, InColumn(token)) << "in the column or back in the pool";
        if (idle) {
            EXPECT_FALSE(token->GetSceneObject().ActiveSelf());
        }
        backInPool += idle;
    }
    // 150 added less the 99 the column holds.
    EXPECT_EQ(backInPool, 51);
    EXPECT_EQ(Label().Value, "150");
}

INSTANTIATE_TEST_SUITE_P(Table, AddMany, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "flying_in" : "at_once"; });

TEST_F(TokenStack, SpendingOneOfACountedSurplusTakesAFreshTokenAndKeepsTheColumn) {
    AddTokens(100);
    // The 100th token found the column full and went back, so at least one token is idle here.
    Token* fresh = Idle().front();
    const Vector3 wasAt = fresh->GetTransform().Position();
    const IResource* top = stack.Column().back().Get();

    // The count is 99 standing and 1 surplus. The surplus goes first, so the column keeps its 99
    // and the token paid out comes from the pool.
    std::vector<Token*> spent = stack.Spend(1);
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0], fresh) << "the first idle token of the pool";
    EXPECT_EQ(spent[0]->GetTransform().Position(), wasAt) << "where it was handed back";
    EXPECT_FALSE(spent[0]->CanTake()) << "untakeable until it is back in the pool";
    EXPECT_FALSE(IsIdle(fresh));
    EXPECT_EQ(stack.Column().size(), 99u);
    EXPECT_EQ(stack.Count(), 99);

    // No surplus is left, so this one comes off the column and leaves 98.
    spent = stack.Spend(1);
    EXPECT_EQ(spent[0], top) << "then the column's top";
    EXPECT_EQ(spent[0]->GetTransform().Parent(), nullptr) << "moved to the scene root";
    EXPECT_EQ(stack.Column().size(), 98u);
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(spended, 2);
}

TEST_F(TokenStack, SpendingAHundredAndFiftyReturnsNinetyNineAndHandsTheRestBackAtOnce) {
    AddTokens(150);
    // Copied first, because the spend empties the column.
    std::vector<const IResource*> column;
    for (const auto& r : stack.Column())
        column.push_back(r.Get());
    // 51 of the 150 are surplus and are paid with pool tokens; the other 99 leave the column. At
    // most 99 are returned: here the 51 pool tokens and 48 from the column, so the other 51 column
    // tokens go straight back.
    std::vector<Token*> spent = stack.Spend(150);
    EXPECT_EQ(spent.size(), 99u);
    int handedBack = 0;
    for (const IResource* r : column) {
        const bool returned = std::find(spent.begin(), spent.end(), r) != spent.end();
        // The cast holds because only pool tokens were added to this stack.
        EXPECT_NE(returned, IsIdle(static_cast<const Token*>(r))) << "returned or back in the pool";
        handedBack += !returned;
    }
    EXPECT_EQ(handedBack, 51) << "the 51 beyond the 99 returned go back at once";
    for (Token* token : spent) {
        EXPECT_FALSE(IsIdle(token));
        EXPECT_FALSE(token->CanTake());
    }
    // A set drops repeats, so the same size shows that no token was returned twice.
    EXPECT_EQ(std::set<Token*>(spent.begin(), spent.end()).size(), 99u);
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_EQ(spended, 1);
    // Removed is raised for each token counted off, Spended once for the whole purchase.
    EXPECT_EQ(removed, 150);
    EXPECT_EQ(Label().Value, "0");
}

TEST_F(TokenStack, SpendingNothingPlaysTheBurstAtTheTopAndIsReported) {
    AddTokens(4);
    // Zero is a valid spend: it takes nothing and raises no Removed, but still raises Spended and
    // plays the burst.
    EXPECT_TRUE(stack.Spend(0).empty());
    EXPECT_EQ(stack.Count(), 4);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(spended, 1);
    EXPECT_TRUE(Burst().IsPlaying());
    // The burst sits under Back like the tokens, so its local height compares directly with
    // theirs: four tokens put it at four heights.
    EXPECT_FLOAT_EQ(Burst().GetTransform().LocalPosition().y, 4 * Height()) << "at the top of the column";

    stack.Spend(3);
    EXPECT_FLOAT_EQ(Burst().GetTransform().LocalPosition().y, Height()) << "at the top of what is left";
}

TEST_F(TokenStack, AnEmptyStackThrowsWithoutAMessageAndRaisesNothing) {
    // Caught by hand, because the message is checked as well as the type.
    try {
        stack.GetLast();
        FAIL() << "no throw";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "");
    }
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(stack.Count(), 0);
}

TEST_F(TokenStack, SpendingMoreThanTheCountOrLessThanNothingTakesNothing) {
    AddTokens(5);
    // One more than there is, more than the column could ever hold, and a negative count. The five
    // tokens are not added again between rounds, so a refused spend that took even one would also
    // fail the next round.
    for (int count : {6, 100, -1}) {
        // Adds the count to a failure message, which would otherwise not say which round failed.
        SCOPED_TRACE(count);
        EXPECT_THROW(stack.Spend(count), engine::ArgumentError);
        EXPECT_EQ(stack.Count(), 5);
        EXPECT_EQ(stack.Column().size(), 5u);
        EXPECT_EQ(removed, 0);
        EXPECT_EQ(spended, 0);
    }
}

TEST_F(TokenStack, TokensLandAtTheHeightTheColumnHasWhenTheyLand) {
    Token& a = Taken();
    Token& b = Taken();
    stack.Add(&a, true);
    stack.Add(&b, true);
    // A third of the way into the flight of a and b; the column is still empty, so c takes the
    // bottom place.
    Seconds(0.1);
    Token& c = Taken();
    stack.Add(&c, false); // lands at once, under the two in flight
    EXPECT_FLOAT_EQ(c.GetTransform().LocalPosition().y, 0);
    // 0.4 s after take-off a and b have landed, in the order they were added. The height is chosen
    // at landing: a aimed at 0 when it left but finds c there and stands at one height, b at two.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(a.GetTransform().LocalPosition().y, Height()) << "not where it aimed at take-off";
    EXPECT_FLOAT_EQ(b.GetTransform().LocalPosition().y, 2 * Height());
    for (Token* t : {&a, &b, &c}) {
        EXPECT_EQ(t->GetTransform().Parent(), &Back());
        EXPECT_FLOAT_EQ(t->GetTransform().LocalPosition().x, 0);
        EXPECT_FLOAT_EQ(t->GetTransform().LocalPosition().z, 0);
        EXPECT_NEAR(glm::length(t->GetTransform().LocalScale() - Vector3(1, 1, 1)), 0, 1e-4f) << "punch over";
    }
}

TEST_F(TokenStack, ATokenAddedAtOnceStandsUprightOnTheColumnAndItsColliderGoesWithTakeAndDrop) {
    Token& token = pool.GetToken(TokenType::Silver);
    engine::Collider& collider = *token.GetSceneObject().GetComponent<engine::Collider>();
    EXPECT_TRUE(collider.IsEnabled()) << "lying free";
    // Tilted on purpose, so that the upright pose below must come from Add and not from the pool.
    token.GetTransform().SetEulerAngles({70, 30, 10});
    token.Take();
    EXPECT_FALSE(collider.IsEnabled()) << "a carried token touches nothing";
    stack.Add(&token, false);
    EXPECT_NEAR(engine::math::Angle(token.GetTransform().LocalRotation(), engine::math::Identity()), 0,
                0.01f);
    token.Drop();
    EXPECT_TRUE(collider.IsEnabled());
}

TEST_F(TokenStack, ARestoreFliesInWhatTheColumnCanShowUntakeableAndCountsTheRest) {
    AddTokens(90);
    // The column has room for 99 - 90 = 9, so 9 tokens fly in and 241 are only counted. The total
    // is 90 + 250 = 340.
    stack.Restore(250);
    std::vector<Token*> flying;
    // Without the flag the search finds active objects only, which leaves out idle tokens. What is
    // active and not in the column is in flight.
    for (Token* token : scene.FindObjectsOfType<Token>())
        if (!InColumn(token)) flying.push_back(token);
    ASSERT_EQ(flying.size(), 9u) << "only the room left in the column flies in";
    for (Token* token : flying)
        EXPECT_FALSE(token->CanTake()) << "no one picks up a restored token in flight";
    Seconds(0.35);
    EXPECT_EQ(stack.Column().size(), 99u);
    EXPECT_EQ(stack.Count(), 340);
    stack.Restore(-3);
    EXPECT_EQ(stack.Count(), 340) << "a negative record reads as 0";
}

TEST_F(TokenStack, ACountedSurplusWaitsForTheTokensInFlightSoTheyFillTheColumn) {
    for (int i = 0; i < 99; ++i)
        stack.Add(&Taken(), true);
    // Filling the column from the pool now would leave the 99 tokens in flight to arrive at a full
    // column and be sent back. So the surplus waits, and the count stays 0 until tokens land.
    stack.AddCounted(151);
    EXPECT_EQ(stack.Count(), 0);
    std::vector<std::string> labels;
    // Reads the label inside the event, so the last entry is what it showed when the last landing
    // was reported: 99 + 151 = 250.
    stack.Added().Subscribe([&](IResource*) { labels.push_back(Label().Value); });
    Seconds(0.35);
    EXPECT_EQ(stack.Column().size(), 99u) << "every restored token stands";
    EXPECT_EQ(stack.Count(), 250);
    EXPECT_EQ(added, 99) << "the surplus raises no Added of its own";
    EXPECT_EQ(labels.back(), "250") << "counted before the last landing is reported";
}

TEST_F(TokenStack, ACountedSurplusTopsUpAShortColumnFromThePool) {
    AddTokens(10);
    // Nothing is in flight, so the surplus is settled at once: 89 of the 100 become real tokens
    // that fill the column to 99, and 11 stay a number.
    stack.AddCounted(100);
    EXPECT_EQ(stack.Column().size(), 99u);
    EXPECT_EQ(stack.Count(), 110);
    for (size_t i = 0; i < stack.Column().size(); ++i) {
        const IResource& r = *stack.Column()[i];
        EXPECT_FALSE(r.CanTake());
        EXPECT_EQ(r.GetTransform().Parent(), &Back());
        // Place i stands i heights up, the same for tokens added one by one and those topped up,
        // so there is no gap or overlap at the join.
        EXPECT_NEAR(r.GetTransform().LocalPosition().y, float(i) * Height(), 1e-4f) << i;
    }
}

TEST_F(TokenStack, ADispensersColumnStandsTokenOnTokenUnderItsContainer) {
    engine::Transform& container = Object("Crate", {5, 0, 5}).GetTransform();
    EXPECT_TRUE(game::TokensStackHelper::CreateStack(container, 0).empty());
    // Takes no pool as an argument, so it relies on the pool the fixture has already created.
    std::vector<Token*> column = game::TokensStackHelper::CreateStack(container, 3);
    ASSERT_EQ(column.size(), 3u);
    for (size_t i = 0; i < column.size(); ++i) {
        EXPECT_EQ(column[i]->GetTransform().Parent(), &container);
        EXPECT_EQ(column[i]->GetTransform().LocalPosition(), Vector3(0, float(i) * Height(), 0)) << i;
        EXPECT_FALSE(column[i]->CanTake()) << "not picked up by touch";
        EXPECT_TRUE(column[i]->GetSceneObject().ActiveSelf());
    }
}

TEST_F(TokenStack, ThePoolHandsOutItsFirstIdleTokenAndListsEachHandedBackOnce) {
    const size_t prewarmed = Idle().size();
    Token* first = Idle().front();
    Token& token = pool.GetToken(TokenType::Silver);
    EXPECT_EQ(&token, first);
    EXPECT_TRUE(token.CanTake());
    EXPECT_TRUE(token.GetSceneObject().ActiveSelf());
    EXPECT_EQ(Idle().size(), prewarmed - 1);

    token.Take();
    // A size the pool would not give, so the scale of 1 checked below must come from the
    // hand-back.
    token.GetTransform().SetLocalScale({3, 3, 3});
    token.BackToPool();
    token.BackToPool();
    // Tokens handed back go to the end of the list, while GetToken takes from the front.
    EXPECT_EQ(Idle().back(), &token);
    EXPECT_TRUE(token.CanTake()) << "takeable again, while idle";
    EXPECT_FALSE(token.GetSceneObject().ActiveSelf());
    EXPECT_EQ(token.GetTransform().Parent(), &pool.GetTransform());
    EXPECT_EQ(token.GetTransform().LocalScale(), Vector3(1, 1, 1));
    // A double hand-back lists it once: handing out every idle token hands it out once, then a new copy.
    std::vector<Token*> drained;
    // One call more than there are idle tokens: the list runs dry and the last call has to make a
    // copy. A token listed twice would come out twice.
    for (size_t i = Idle().size() + 1; i > 0; --i)
        drained.push_back(&pool.GetToken(TokenType::Silver));
    EXPECT_EQ(std::count(drained.begin(), drained.end(), &token), 1) << "a double hand-back lists it once";

    Token& other = pool.GetToken(TokenType::Silver);
    other.Take();
    // Goes past the token's own BackToPool, which would have made it takeable again. GetToken
    // therefore has to see to that itself.
    pool.BackPool(other); // straight to the pool, still taken
    // Each call takes the front token off the list, and other is in it, so the loop ends with
    // other next in line.
    while (Idle().front() != &other)
        pool.GetToken(TokenType::Silver);
    EXPECT_TRUE(pool.GetToken(TokenType::Silver).CanTake())
        << "handed out takeable, whatever it was handed back as";
    EXPECT_TRUE(other.GetSceneObject().GetComponent<engine::Collider>()->IsEnabled());
}

TEST_F(TokenStack, ACopyMadeOnDemandIsListedOnlyOnceHandedBackAndHiddenCarriedTokensAreNeverFree) {
    std::vector<Token*> out;
    // Empties the list, so the request further down cannot be met from it.
    while (!Idle().empty())
        out.push_back(&pool.GetToken(TokenType::Silver));
    Token& carried = *out.front();
    carried.Take();
    stack.Add(&carried, false);
    // Now the token is switched off like an idle one, but it belongs to the column. A pool that
    // looked for any inactive token would hand it out a second time.
    carried.Hide(); // inactive, yet not free
    ASSERT_FALSE(carried.GetSceneObject().ActiveSelf());

    Token& made = pool.GetToken(TokenType::Silver);
    EXPECT_NE(&made, &carried);
    EXPECT_EQ(std::find(out.begin(), out.end(), &made), out.end()) << "a new copy";
    EXPECT_TRUE(made.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Idle().empty()) << "not listed while handed out";
    EXPECT_EQ(made.GetTransform().Parent()->GetSceneObject().Name(), "Silver")
        << "made under the kind's container";
    made.BackToPool();
    ASSERT_EQ(Idle().size(), 1u);
    EXPECT_EQ(Idle().front(), &made);
    EXPECT_EQ(&pool.GetToken(TokenType::Silver), &made);
    // Taking the top also switches the hidden token on again, as the last check shows.
    EXPECT_EQ(stack.GetLast(), &carried);
    EXPECT_TRUE(carried.GetSceneObject().ActiveSelf()) << "taken off the column, it shows again";
}

TEST_F(TokenStack, AKindWithoutAnEntryIsAnErrorNamingIt) {
    // The fixture's pool has an entry for Silver only. The catch is written out so the message can
    // be searched for the name of the kind.
    try {
        pool.GetToken(TokenType::Gold);
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Gold"), std::string::npos) << e.what();
    }
}

TEST_F(TokenStack, TheLabelFollowsTheCountOnlyWhileEnabled) {
    EXPECT_EQ(Label().Value, "start") << "its own text until the first change";
    AddTokens(1);
    EXPECT_EQ(Label().Value, "1");
    game::TokensStackView& view = *Label().GetSceneObject().GetComponent<game::TokensStackView>();
    view.SetEnabled(false);
    // The count goes 1 + 2 - 1 = 2, while the label keeps the 1 it had when it was switched off.
    AddTokens(2);
    stack.Spend(1);
    EXPECT_EQ(Label().Value, "1") << "neither an add nor a spend reaches a disabled label";
    view.SetEnabled(true);
    int changes = 0;
    std::string last = Label().Value;
    stack.Added().Subscribe([&](IResource*) { changes += Label().Value != last; });
    // 2 + 1200 = 1202, and after one is spent 1201; both shorten to 1.2K. Spending 1150 leaves 51,
    // which is written out in full.
    AddTokens(1200);
    EXPECT_EQ(Label().Value, "1.2K") << "in the compact form";
    stack.Spend(1);
    EXPECT_EQ(Label().Value, "1.2K");
    stack.Spend(1150);
    EXPECT_EQ(Label().Value, "51");
}

// Every token object is in exactly one place after any sequence of adds, spends and hand-backs,
// and the counted surplus is zero whenever the column holds fewer than 99.
TEST_F(TokenStack, EveryTokenIsInExactlyOnePlaceAndTheSurplusOnlyTopsAFullColumn) {
    // A fixed seed, so a failure comes back at the same step on every run.
    engine::RandomStream random(20240611);
    // Tokens returned by Spend and not yet handed back. The test keeps track of these itself,
    // because the stack has let them go and the pool does not list them.
    std::set<const Token*> flyingAway;
    std::set<const IResource*> flyingIn;
    // Added comes when a token lands, even when the column is full and the token goes back to the
    // pool, so it marks the end of each flight.
    stack.Added().Subscribe([&](IResource* r) { flyingIn.erase(r); });
    auto check = [&](int step) {
        // Includes inactive objects, so idle tokens are checked too.
        for (const Token* token : scene.FindObjectsOfType<Token>(true)) {
            const long listed = IsIdle(token);
            // Idle tokens are takeable as well, so being active is what tells a lying token from
            // an idle one.
            const bool lying = token->GetSceneObject().ActiveSelf() && token->CanTake();
            // Adds up the five places a token can be in: idle, in the column, lying, flying in or
            // flying away. A sum of 0 means a lost token, 2 or more a token in two places at once.
            const int places = int(listed) + InColumn(token) + lying + int(flyingIn.count(token)) +
                               int(flyingAway.count(token));
            ASSERT_EQ(places, 1) << "step " << step << ": listed " << listed << ", in column "
                                 << InColumn(token) << ", lying " << lying;
            if (listed) {
                ASSERT_FALSE(token->GetSceneObject().ActiveSelf());
            }
            // Tokens in the column or in flight must refuse to be taken, or a passer-by could pick
            // them up a second time.
            if (!lying && !listed) {
                ASSERT_FALSE(token->CanTake());
            }
        }
        // With 98 standing and 5 counted, say, one of the 5 should have become a real token, so a
        // surplus under a short column is a mistake in the top-up.
        if (stack.Column().size() < 99u) {
            ASSERT_EQ(Surplus(), 0) << "step " << step;
        }
    };
    std::vector<Token*> lyingTokens;
    for (int step = 0; step < 400; ++step) {
        switch (random.Range(0, 7)) {
        case 0: // tokens dropped on the ground
            for (int i = random.Range(1, 30); i > 0; --i)
                lyingTokens.push_back(&pool.GetToken(TokenType::Silver));
            break;
        case 1: // picked up, flying in or at once
        case 2:
            // Stops early when nothing is left lying, so early steps may pick up few tokens or
            // none.
            for (int i = random.Range(1, 40); i > 0 && !lyingTokens.empty(); --i) {
                Token* token = lyingTokens.back();
                lyingTokens.pop_back();
                token->Take();
                const bool animate = random.Range(0, 2) == 1;
                // Noted before Add, so the token is already in the set whenever its landing is
                // reported.
                if (animate) flyingIn.insert(token);
                stack.Add(token, animate);
            }
            break;
        case 3: { // a purchase
            // Relies on Range leaving out its upper bound: the draw runs from 0 to the whole
            // count, and one more would make Spend throw.
            for (Token* token : stack.Spend(random.Range(0, stack.Count() + 1)))
                flyingAway.insert(token);
            break;
        }
        case 4: // spent tokens arrive and go home, some twice
            // The loop header does not advance the iterator. A token that stays is stepped over by
            // hand, and erase gives the next position for one that goes home.
            for (auto it = flyingAway.begin(); it != flyingAway.end();) {
                if (random.Range(0, 2) == 0) {
                    ++it;
                    continue;
                }
                // The set holds const pointers for comparison only; the tokens came from Spend as
                // non-const, so removing the const here is valid.
                Token* token = const_cast<Token*>(*it);
                it = flyingAway.erase(it);
                token->BackToPool();
                // Sometimes handed back a second time, which must not list the token twice;
                // otherwise two later requests could get the same token.
                if (random.Range(0, 3) == 0) token->BackToPool();
            }
            break;
        case 5: // a restore's surplus
            // May come while tokens are in flight, so both ways are exercised: the surplus that
            // waits and the one that tops up at once.
            stack.AddCounted(random.Range(0, 300));
            break;
        default:
            // Often fewer frames than a fly-in needs, so later steps also act while tokens are
            // still in the air.
            Frames(random.Range(1, 20));
        }
        check(step);
        // A failed ASSERT inside the lambda leaves only the lambda, so the test itself has to stop
        // here, or later steps would repeat the failure.
        if (HasFatalFailure()) return;
    }
}

} // namespace
