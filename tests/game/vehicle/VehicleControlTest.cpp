// The keyboard car controller: the three-press ignition, the steering lock by speed, the drive
// only with the engine running, the handbrake and the manual gearbox.
#include <gtest/gtest.h>

#include <string>

#include "game/vehicle/VehicleControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

using game::vehicle::VehicleControl;
using platform::SceneObject;
using platform::World;
using platform::audio::AudioSource;
using platform::physics::Rigidbody;
using platform::physics::WheelCollider;

namespace {

// A car floating without gravity, so its speed stays what the test gives it, with four wheels
// and the controller's sounds.
struct Keyboard : ::testing::Test {
  World world;
  SceneObject& car = world.createObject("Car");
  Rigidbody& body = car.addComponent<Rigidbody>();
  WheelCollider* wheels[4]{};
  AudioSource *beep = nullptr, *starter = nullptr, *idle = nullptr;
  VehicleControl* vc = nullptr;

  void SetUp() override {
    body.useGravity = false;
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) {
      SceneObject& w = world.createObject(names[i], &car.transform());
      w.transform().setLocalPosition({i % 2 ? 0.8f : -0.8f, 0, i < 2 ? 1.5f : -1.5f});
      wheels[i] = &w.addComponent<WheelCollider>();
    }
    beep = &sound("Beep");
    starter = &sound("Starter");
    idle = &sound("Idle");
    vc = &car.addComponent<VehicleControl>();
    vc->bhp = 400;
    vc->brakeTorque = 3000;
    vc->gearRatio = {3.0f, 2.0f, 1.2f};
    vc->maxSpeed = 120;
    vc->maxRevSpeed = -10;
    vc->gearUpRPM = 5000;
    vc->gearDownRPM = 1000;
    vc->isManual = true;
    vc->FL = wheels[0], vc->FR = wheels[1], vc->RL = wheels[2], vc->RR = wheels[3];
    vc->IgnBeep = &beep->object(), vc->IgnMain = &starter->object(), vc->idleSound = &idle->object();
    frame();
  }
  AudioSource& sound(const std::string& name) {
    auto& s = world.createObject(name, &car.transform()).addComponent<AudioSource>();
    s.clip = {name};
    s.loop = true;  // keeps playing until stopped, whatever the clip's length
    s.playOnAwake = false;
    return s;
  }
  platform::input::ScriptedInput& keys() { return world.input().scripted(); }
  void frame() { world.frame(1.0f / 60); }
  void tap(const std::string& key) {
    keys().pressKey(key);
    frame();
    keys().releaseKey(key);
    frame();
  }
};

TEST_F(Keyboard, IgnitionPressesBeepStartStopAndBeepAgain) {
  struct Step {
    bool p1, p2, on, beeping;
  };
  const Step after[] = {
      {true, false, false, true},    // beep
      {true, true, true, false},     // starter, engine on
      {false, false, false, false},  // engine off, both steps cleared
      {true, false, false, true},    // the beep again
  };
  EXPECT_FALSE(vc->engineIsOn);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("press " + std::to_string(i + 1));
    tap("i");
    EXPECT_EQ(vc->ignP1, after[i].p1);
    EXPECT_EQ(vc->IgnP2, after[i].p2);
    EXPECT_EQ(vc->engineIsOn, after[i].on);
    EXPECT_EQ(beep->isPlaying(), after[i].beeping);
    if (i == 1) {
      EXPECT_TRUE(starter->isPlaying());
    }
  }
  EXPECT_FALSE(idle->isPlaying());
}

TEST_F(Keyboard, FullLockNarrowsWithSpeed) {
  struct Case {
    float kmh, axis, lock;
  };
  const Case cases[] = {{0, 1, 13}, {50, 1, 8}, {99, 1, 3.1f}, {100, 1, 2}, {160, 1, 2}, {50, -0.5f, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmh);
    body.velocity = {0, 0, c.kmh / 3.6f};
    keys().setAxis("Horizontal", c.axis);
    frame();  // the speed is measured after steering, so the next frame steers with it
    frame();
    EXPECT_NEAR(vc->currentSpeed, c.kmh, 0.05f);
    EXPECT_NEAR(vc->SteerAngle, c.lock, 0.01f);
    EXPECT_NEAR(wheels[0]->steerAngle, c.lock * c.axis, 0.01f);
    EXPECT_NEAR(wheels[1]->steerAngle, c.lock * c.axis, 0.01f);
    EXPECT_FLOAT_EQ(wheels[2]->steerAngle, 0);
  }
}

TEST_F(Keyboard, ThrottleDrivesTheRearOnlyWithTheEngineRunning) {
  wheels[2]->motorTorque = 77, wheels[2]->brakeTorque = 55;
  keys().setAxis("Vertical", 1);
  frame();
  frame();
  EXPECT_FLOAT_EQ(wheels[2]->motorTorque, 77);  // engine off: last values kept
  EXPECT_FLOAT_EQ(wheels[2]->brakeTorque, 55);
  EXPECT_FLOAT_EQ(vc->torque, 0);

  tap("i");
  tap("i");
  ASSERT_TRUE(vc->engineIsOn);
  EXPECT_TRUE(idle->isPlaying());
  EXPECT_FLOAT_EQ(vc->torque, 3.0f * 400);
  EXPECT_FLOAT_EQ(wheels[2]->motorTorque, 1200);
  EXPECT_FLOAT_EQ(wheels[3]->motorTorque, 1200);
  EXPECT_FLOAT_EQ(wheels[2]->brakeTorque, 0);
  EXPECT_FLOAT_EQ(wheels[0]->motorTorque, 0);

  body.velocity = {0, 0, 130 / 3.6f};  // past maxSpeed: drive cut, rear brakes on
  frame();
  frame();
  EXPECT_FLOAT_EQ(wheels[2]->motorTorque, 0);
  EXPECT_FLOAT_EQ(wheels[2]->brakeTorque, 3000);

  tap("i");  // off again: the idle stops, the rear keeps the brake
  EXPECT_FALSE(idle->isPlaying());
  EXPECT_FLOAT_EQ(wheels[2]->brakeTorque, 3000);
}

TEST_F(Keyboard, HandbrakeBrakesAllFour) {
  keys().pressKey("space");
  frame();
  for (WheelCollider* w : wheels) EXPECT_FLOAT_EQ(w->brakeTorque, 3000);
}

TEST_F(Keyboard, ManualGearsStayWithinTheTable) {
  const struct {
    const char* key;
    int gear;
  } steps[] = {{"a", 1}, {"a", 2}, {"a", 2}, {"z", 1}, {"z", 0}, {"z", 0}};
  for (const auto& s : steps) {
    tap(s.key);
    EXPECT_EQ(vc->currentGear, s.gear) << s.key;
  }
  vc->isManual = false;
  tap("m");
  EXPECT_TRUE(vc->isManual);
  tap("n");
  EXPECT_FALSE(vc->isManual);
}

}  // namespace
