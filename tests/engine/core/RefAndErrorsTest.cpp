// Generation-checked handles and the fixed messages of the error types.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"

using namespace engine;

namespace {

// Not an Object itself, so a Ref to this interface has to track the object that implements it.
struct IDamageable {
    virtual ~IDamageable() = default;
    virtual int Health() const = 0;
};
struct Unit : Object, IDamageable {
    int Health() const override { return 7; }
};

TEST(Ref, ReadsNoneOnceItsObjectIsFreedEvenAfterTheSlotIsReused) {
    auto unit = std::make_unique<Unit>();
    Ref<Unit> ref(unit.get());
    // The interface is the second base, so this pointer may differ from the Object address, yet
    // the handle must lapse together with the other one.
    Ref<IDamageable> asInterface(static_cast<IDamageable*>(unit.get()));
    EXPECT_EQ(ref.Get(), unit.get());
    EXPECT_EQ(asInterface->Health(), 7);
    EXPECT_EQ(ref.As<IDamageable>().Get(), asInterface.Get());
    // Copied out first, because the unit is gone after the reset.
    const ObjectId oldId = unit->Id();
    unit.reset();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(asInterface);
    EXPECT_TRUE(ref == nullptr);

    // The freed slot is handed out again; the old handle must not see the newcomer.
    auto newcomer = std::make_unique<Unit>();
    // The index is the same as before, so it cannot tell the two units apart; the old id must be
    // refused by the rest of its value.
    EXPECT_EQ(newcomer->Id().Index, oldId.Index);
    EXPECT_FALSE(ref);
    EXPECT_EQ(oldId.Get(), nullptr);
    EXPECT_THROW((void)ref->Health(), NullReferenceError);
    // A handle that never named an object throws the same error as one that has lapsed.
    EXPECT_THROW((void)Ref<Unit>()->Health(), NullReferenceError);
}

// If a copy took over the id, handles to the two objects would compare equal.
TEST(Ref, ACopiedObjectHasItsOwnIdentity) {
    Unit a;
    Unit b(a);
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_NE(Ref<Unit>(&a), Ref<Unit>(&b));
}

TEST(Errors, WhatIsTheExactFixedMessage) {
    EXPECT_STREQ(InvalidOperationError("State not registered").what(), "State not registered");
    EXPECT_STREQ(ArgumentError("bad index").what(), "bad index");
    ArgumentNullError nullArg("target");
    EXPECT_STREQ(nullArg.what(), "Value cannot be null. (Parameter 'target')");
    EXPECT_EQ(nullArg.ParamName(), "target");
    EXPECT_STREQ(NullReferenceError().what(), "Object reference not set to an instance of an object");
    // Argument-null errors are argument errors, as callers catch them.
    EXPECT_THROW(throw ArgumentNullError("x"), ArgumentError);
}

} // namespace
