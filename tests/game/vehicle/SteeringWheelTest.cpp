#include <gtest/gtest.h>

#include "game/state/Constants.h"
#include "game/vehicle/ButtonsMovement.h"
#include "game/vehicle/InputManager.h"
#include "game/vehicle/SteeringWheel.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"

using game::vehicle::ButtonsMovement;
using game::vehicle::InputManager;
using game::vehicle::SteeringWheel;
using platform::SceneObject;
using platform::Vec2;
using platform::World;

namespace {

constexpr float kFrame = 1.0f / 60;

// The steering-wheel layout: a 200 × 200 wheel picture whose centre is at (740, 360) pixels
// on the default 1280 × 720 screen, the driver input switched to wheel-only steering (so it
// keeps the value it is sent), and the car model's cabin wheel "Steer".
struct OnScreenWheel : ::testing::Test {
  World world;
  SteeringWheel* wheel = nullptr;
  InputManager* im = nullptr;
  SceneObject* picture = nullptr;
  SceneObject* steer = nullptr;

  void SetUp() override {
    game::state::Constants::resetForTests();
    im = &world.createObject("InputManager").addComponent<InputManager>();
    steer = &world.createObject("Steer");
    steer->transform().setLocalEulerAngles({20, 0, 0});
    SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<platform::ui::Canvas>();
    picture = &world.createObject("WheelPicture", &canvas.transform());
    picture->addComponent<platform::ui::RectTransform>().size = {200, 200};
    picture->transform().setLocalPosition({100, 0, 0});
    auto& image = picture->addComponent<platform::ui::Image>();
    SceneObject& holder = world.createObject("SteeringWheel");
    holder.setActive(false);
    wheel = &holder.addComponent<SteeringWheel>();
    wheel->UI_Element = &image;
    wheel->vehicleMaxSteerAngle = 30;
    holder.setActive(true);
    frame();
    im->SwitchControls(4);
  }
  void TearDown() override { game::state::Constants::resetForTests(); }
  void frame() { world.frame(kFrame); }
  platform::input::ScriptedInput& touch() { return world.input().scripted(); }
  static platform::ui::PointerEvent at(Vec2 p) {
    platform::ui::PointerEvent e;
    e.position = p;
    return e;
  }
};

TEST_F(OnScreenWheel, StartFindsTheCentreAndListensOnThePicture) {
  EXPECT_NEAR(wheel->centerPoint.x, 740, 1e-3f);
  EXPECT_NEAR(wheel->centerPoint.y, 360, 1e-3f);
  EXPECT_EQ(wheel->rectT.get(), picture->getComponent<platform::ui::RectTransform>());
  EXPECT_NE(picture->getComponent<platform::ui::EventTrigger>(), nullptr);
  EXPECT_EQ(wheel->inputManager.get(), &im->object());
  EXPECT_EQ(wheel->steeringWheel.get(), steer);
}

// A finger turns the wheel clockwise from the top to the right: 90 degrees; the driver input,
// the picture and the cabin wheel follow in the same frame.
TEST_F(OnScreenWheel, AFingerTurnsItAndEverythingFollows) {
  touch().touchDown(1, {740, 460});  // straight up: angle 0
  frame();
  EXPECT_TRUE(wheel->wheelBeingHeld);
  touch().touchMove(1, {840, 360});  // right: angle 90
  frame();
  EXPECT_NEAR(wheel->wheelAngle, 90, 1e-3f);
  EXPECT_NEAR(im->steerValue, 90.0f / 200, 1e-5f);
  EXPECT_LT(platform::angleBetween(picture->transform().localRotation(), platform::Quat::euler(0, 0, -90)),
            0.1f);
  // Cabin wheel: clamped to 30 degrees, times 2; its own x tilt is kept.
  const platform::Vec3 e = steer->transform().localEulerAngles();
  EXPECT_NEAR(e.x, 20, 1e-3f);
  EXPECT_NEAR(e.z, 60, 1e-3f);

  touch().touchUp(1, {840, 260});  // released a further 45 degrees round
  frame();
  EXPECT_FALSE(wheel->wheelBeingHeld);
  EXPECT_NEAR(wheel->wheelAngle, 135 - 200 * kFrame, 1e-3f);  // and already returning
}

// After the window grows the wheel is drawn elsewhere; a finger on it turns it about its new
// centre, not about the one it had at start.
TEST_F(OnScreenWheel, AfterAResizeItTurnsAboutWhereItIsDrawn) {
  world.input().setScreenSize(1920, 1080);  // scale 1.5: the centre moves to (1110, 540)
  frame();
  touch().touchDown(1, {1110, 690});  // straight up from the new centre
  frame();
  EXPECT_NEAR(wheel->centerPoint.x, 1110, 1e-2f);
  EXPECT_NEAR(wheel->centerPoint.y, 540, 1e-2f);
  touch().touchMove(1, {1260, 540});  // right of it: a quarter turn
  frame();
  EXPECT_NEAR(wheel->wheelAngle, 90, 1e-2f);
}

TEST_F(OnScreenWheel, DeadCentreKeepsTheAngleButMovesTheReference) {
  wheel->PressEvent(at({740, 460}));
  wheel->DragEvent(at({750, 370}));  // 14 pixels out, at 45 degrees: no turn
  EXPECT_EQ(wheel->wheelAngle, 0);
  EXPECT_NEAR(wheel->wheelPrevAngle, 45, 1e-3f);
  wheel->DragEvent(at({840, 360}));  // counts from 45, not from 0
  EXPECT_NEAR(wheel->wheelAngle, 45, 1e-3f);
  EXPECT_NEAR(wheel->GetClampedValue(), 45.0f / 200, 1e-6f);
}

TEST_F(OnScreenWheel, AngleNeverPassesTheMaximum) {
  wheel->PressEvent(at({740, 460}));
  // Clockwise round: right, bottom right, left (turns on the left half count the other way),
  // top left.
  for (Vec2 p : {Vec2{840, 360}, Vec2{840, 260}, Vec2{640, 360}, Vec2{640, 460}}) wheel->DragEvent(at(p));
  EXPECT_EQ(wheel->wheelAngle, 200);
  wheel->maximumSteeringAngle = 100;
  wheel->DragEvent(at({640, 460}));
  EXPECT_EQ(wheel->GetAngle(), 100);
  EXPECT_EQ(wheel->GetClampedValue(), 1);
}

TEST_F(OnScreenWheel, ReleasedWheelReturnsFrom150In075Seconds) {
  wheel->wheelAngle = 150;
  for (int i = 0; i < 44; ++i) frame();
  EXPECT_GT(wheel->wheelAngle, 0);
  frame();  // the 45th frame: 0.75 s at 200 degrees per second
  EXPECT_EQ(wheel->wheelAngle, 0);
  EXPECT_EQ(im->steerValue, 0);

  wheel->wheelAngle = -10;  // the other way, and no overshoot past the centre
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(wheel->wheelAngle, 0);

  wheel->wheelBeingHeld = true;  // a held wheel stays where it is
  wheel->wheelAngle = 50;
  frame();
  EXPECT_EQ(wheel->wheelAngle, 50);
}

TEST(ButtonsMovement, MovesAndTurnsPerFrameInItsOwnAxes) {
  World world;
  SceneObject& o = world.createObject("Mover");
  o.transform().setLocalEulerAngles({0, 90, 0});  // facing +x
  auto& m = o.addComponent<ButtonsMovement>();
  m.ForwardButtonPressed();
  for (int i = 0; i < 3; ++i) world.frame(kFrame);
  EXPECT_NEAR(o.transform().position().x, 0.3f, 1e-5f);
  m.ForwardButtonReleased();
  m.ReverseButtonPressed();
  world.frame(kFrame);
  EXPECT_NEAR(o.transform().position().x, 0.2f, 1e-5f);
  m.ReverseButtonReleased();
  m.LeftButtonPressed();
  for (int i = 0; i < 10; ++i) world.frame(kFrame);
  EXPECT_NEAR(o.transform().eulerAngles().y, 89, 1e-3f);
  m.LeftButtonReleased();
  world.frame(kFrame);
  EXPECT_NEAR(o.transform().position().x, 0.2f, 1e-5f);
  EXPECT_NEAR(o.transform().eulerAngles().y, 89, 1e-3f);
}

}  // namespace
