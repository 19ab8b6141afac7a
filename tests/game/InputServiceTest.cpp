/*
 * Checks the switch that JoystickInput puts between an on-screen joystick and the axis the game
 * reads. The fixture builds a canvas with a stick, wires JoystickInput to it and counts the events
 * raised by switching. A held key reaches the axis when the input phase runs while the input is
 * enabled, so the tests enable first and press after.
 */
#include <gtest/gtest.h>

#include "engine/loop/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/JoystickInput.h"

using namespace game;

namespace {
struct JoystickFixture : ::testing::Test {
    engine::Scene scene{"input"};
    engine::Joystick* stick = nullptr;
    JoystickInput* input = nullptr;
    int enabled = 0, disabled = 0;

    void SetUp() override {
        // Key state is static and outlives a test, so it is cleared here and in TearDown; a right
        // key left held would leak into the next test.
        engine::Input::Reset();
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::UiRect>();
        auto& area = scene.CreateObject("Joystick", &canvas);
        area.AddComponent<engine::UiRect>().Stretch();
        area.AddComponent<engine::Image>();
        stick = &area.AddComponent<engine::Joystick>();
        input = &scene.CreateObject("Input").AddComponent<JoystickInput>();
        input->_joystick = stick;
        input->Enabled().Subscribe([this] { ++enabled; });
        input->Disabled().Subscribe([this] { ++disabled; });
    }
    void TearDown() override { engine::Input::Reset(); }
    void HoldRight() {
        engine::Input::SetKey("right", true);
        scene.EnsureSystem<engine::EventSystem>().RunPhase(engine::FramePhase::Input);
    }
};
} // namespace

TEST_F(JoystickFixture, StartsDisabledWithAZeroAxis) {
    // The key is held while the input is disabled, so the zero comes from the switch, not from an
    // idle stick.
    HoldRight();
    EXPECT_FALSE(input->IsEnable());
    EXPECT_EQ(input->Axis(), engine::Vector2(0, 0));
    input->Enable();
    HoldRight();
    EXPECT_EQ(input->Axis(), engine::Vector2(1, 0));
}

TEST_F(JoystickFixture, DisableHidesTheJoystickAndZeroesTheAxis) {
    input->Enable();
    HoldRight();
    input->Disable();
    EXPECT_FALSE(stick->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(stick->IsEnabled());
    EXPECT_EQ(input->Axis(), engine::Vector2(0, 0));
}

TEST_F(JoystickFixture, EverySwitchRaisesAndTheLastOneWins) {
    input->Disable();
    input->Disable();
    input->Enable(); // another holder's Enable re-enables, whoever still wants it off
    EXPECT_EQ(disabled, 2);
    EXPECT_EQ(enabled, 1);
    EXPECT_TRUE(input->IsEnable());
    EXPECT_TRUE(stick->GetSceneObject().ActiveSelf());
}
