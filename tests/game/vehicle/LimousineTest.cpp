// The limousine as the game ships it: the test-track scene with its tuned template, driven
// through the driver input, and the controller's rules checked on the real car.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "game/state/Constants.h"
#include "game/vehicle/CarControl.h"
#include "game/vehicle/InputManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneFiles.h"

using namespace game::vehicle;
using platform::physics::Rigidbody;
using platform::physics::WheelCollider;

namespace {

constexpr float kFrame = 1.0f / 60;

struct Track : ::testing::Test {
  platform::World world;
  platform::scene::SceneFiles files{LIMO_ASSET_DIR};
  CarControl* car = nullptr;
  InputManager* input = nullptr;
  Rigidbody* body = nullptr;

  void SetUp() override {
    game::state::Constants::resetForTests();
    world.setSceneLoader(&files);
    ASSERT_TRUE(world.loadSceneNow("TestTrack"));
    platform::SceneObject* limo = world.findWithTag("Car");
    ASSERT_NE(limo, nullptr);
    car = limo->getComponent<CarControl>();
    body = limo->getComponent<Rigidbody>();
    input = world.find("InputManager")->getComponent<InputManager>();
    ASSERT_TRUE(car && body && input);
    run(1.0f);  // settle on the suspension
  }
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) world.frame(kFrame);
  }
  WheelCollider& wheel(CarControl::Wheel& w) { return *w.get(); }
};

}  // namespace

TEST_F(Track, AcceleratesBrisklyToAGripLimitedTopSpeed) {
  // Measured with mass 1,800 kg, gear ratio 0.42, drag |v|/100: 60 km/h after 5.4 s, 75.5 km/h
  // after 30 s (grip and drag set the top speed).
  input->AcceleratorDown(nullptr);
  float t = 0, to60 = -1;
  while (t < 30) {
    run(0.1f);
    t += 0.1f;
    if (to60 < 0 && car->Speed >= 60) to60 = t;
  }
  EXPECT_GE(to60, 4.0f);
  EXPECT_LE(to60, 9.0f);
  EXPECT_GE(car->Speed, 70);
  EXPECT_LE(car->Speed, 90);
  RecordProperty("seconds_to_60", std::to_string(to60));
  RecordProperty("speed_after_30s", std::to_string(car->Speed));
}

TEST_F(Track, SpeedCutOffsHoldWhenTheSpeedIsForcedAboveThem) {
  const float ratio = car->GearRatio.at(0);
  struct Case {
    float kmh;
    float throttle;
    float driveExpected;
  } cases[] = {
      {151, 1, 0},            // forward above 150: cut
      {149, 1, 600 / ratio},  // just below: full torque
      {51, -1, 0},            // reversing above 50: cut
      {49, -1, -600 / ratio},
  };
  for (const Case& c : cases) {
    car->motorInput = c.throttle;
    body->velocity = body->transform().forward() * (c.throttle > 0 ? 1.0f : -1.0f) * (c.kmh / 3.6f);
    // One fixed step with the input handed over directly (the driver input would ramp it).
    input->setEnabled(false);
    car->motorInput = c.throttle;
    car->fixedUpdate();
    EXPECT_NEAR(wheel(car->Wheel_RL).motorTorque, c.driveExpected, 1e-2) << c.kmh;
    EXPECT_NEAR(wheel(car->Wheel_RR).motorTorque, c.driveExpected, 1e-2) << c.kmh;
    EXPECT_FLOAT_EQ(wheel(car->Wheel_FL).motorTorque, 0);
  }
}

TEST_F(Track, ReversingAgainstForwardMotionBrakesWith7000) {
  input->AcceleratorDown(nullptr);
  run(12);
  ASSERT_GT(car->Speed, 55);
  input->AcceleratorUp(nullptr);
  input->ReverseDown(nullptr);
  run(0.2f);
  // The reverse brake of 7000 goes on all four wheels, and the released handbrake of the same
  // step then frees the rear ones again: the front wheels hold 7000, and no drive above 50 km/h.
  EXPECT_FLOAT_EQ(wheel(car->Wheel_FL).brakeTorque, 7000);
  EXPECT_FLOAT_EQ(wheel(car->Wheel_FR).brakeTorque, 7000);
  EXPECT_FLOAT_EQ(wheel(car->Wheel_RL).brakeTorque, 0);
  EXPECT_FLOAT_EQ(wheel(car->Wheel_RR).motorTorque, 0);
  run(8);  // stops, then drives backwards
  EXPECT_LT(platform::dot(body->velocity, body->transform().forward()), 0);
  EXPECT_FLOAT_EQ(wheel(car->Wheel_RR).brakeTorque, 0);
}

TEST_F(Track, HandbrakeAtSpeedLocksSlidesAndWidensTheLock) {
  input->AcceleratorDown(nullptr);
  run(20);
  ASSERT_GT(car->Speed, 70);
  float speedBefore = car->Speed;
  EXPECT_FLOAT_EQ(car->SteerAngle, car->SteerAngleMin);  // 15 degrees above 60 km/h
  input->AcceleratorUp(nullptr);
  input->HandbrakeDown(nullptr);
  input->SteerRightDown();
  bool slid = false;
  for (int i = 0; i < 60; ++i) {
    world.frame(kFrame);
    platform::physics::WheelHit hit;
    if (wheel(car->Wheel_RR).getGroundHit(hit) && std::fabs(hit.sidewaysSlip) > 0.5f) slid = true;
  }
  EXPECT_TRUE(slid);
  EXPECT_FLOAT_EQ(car->SteerAngle, car->SteerAngleWhileBrake);  // 20: widened from 15
  for (auto* w : {&car->Wheel_FL, &car->Wheel_FR, &car->Wheel_RL, &car->Wheel_RR})
    EXPECT_FLOAT_EQ(w->get()->brakeTorque, car->brakeTorque);
  platform::Vec3 from = body->transform().position();
  run(6);
  EXPECT_LT(car->Speed, 3) << "from " << speedBefore << " km/h";
  EXPECT_LT(platform::distance(from, body->transform().position()), 80.0f);
}

TEST_F(Track, HandbrakePulledAt90SlidesTheRearAndStops) {
  // Faster than the car goes by itself: launched at 100 km/h and let roll a quarter of a second
  // (the drag of |v|/100 takes about 7 km/h) so the tyres turn with the road. Measured: both
  // rear tyres slide past 0.5 m/s after 0.13 s; the car stops 30 m on.
  input->setEnabled(false);
  car->Wheel_FL.get()->brakeTorque = car->Wheel_FR.get()->brakeTorque = 0;
  body->velocity = body->transform().forward() * (100 / 3.6f);
  run(0.25f);
  ASSERT_GT(car->Speed, 88);
  car->isHandBrakePressed = true;
  car->steerValue = 1;
  float firstSlide = -1;
  platform::Vec3 from = body->transform().position();
  for (int i = 1; i <= 60 * 8; ++i) {
    world.frame(kFrame);
    platform::physics::WheelHit l, r;
    bool rl = wheel(car->Wheel_RL).getGroundHit(l), rr = wheel(car->Wheel_RR).getGroundHit(r);
    if (firstSlide < 0 && rl && rr && std::fabs(l.sidewaysSlip) > 0.5f && std::fabs(r.sidewaysSlip) > 0.5f)
      firstSlide = i / 60.0f;
  }
  EXPECT_GE(firstSlide, 0);
  EXPECT_LE(firstSlide, 1.0f);
  EXPECT_LT(car->Speed, 2);
  EXPECT_LT(platform::distance(from, body->transform().position()), 90.0f);
  RecordProperty("first_slide_s", std::to_string(firstSlide));
  RecordProperty("stop_distance_m", std::to_string(platform::distance(from, body->transform().position())));
}

TEST_F(Track, TurnsIntoAStreetAtThirtyWithoutSpinning) {
  input->AcceleratorDown(nullptr);
  while (car->Speed < 35) run(0.1f);
  input->AcceleratorUp(nullptr);
  input->SteerLeftDown();
  float yaw0 = body->transform().eulerAngles().y;
  run(2.0f);
  input->SteerLeftUp();
  float turned = platform::wrapDegrees360(yaw0 - body->transform().eulerAngles().y);
  EXPECT_GT(turned, 45);   // a real turn
  EXPECT_LT(turned, 200);  // not a spin
  EXPECT_LT(std::fabs(body->angularVelocity.y), 2.5f);
}

TEST(LimousineTemplate, MissingPartsAreRefusedAtLoadNamingObjectAndField) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "limo-bad-car";
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  std::ofstream(root / "catalogue.json")
      << R"({"scenes": ["Car"], "sprites": [], "sounds": [], "materials": []})";
  struct Case {
    const char* fields;
    const char* message;
  } cases[] = {
      {R"("Wheel_FR": "Car/W", "Wheel_RL": "Car/W", "Wheel_RR": "Car/W", "COM": "Car/COM", "GearRatio": [1])",
       "field \"Wheel_FL\": no wheel collider"},
      {R"("Wheel_FL": "Car/W", "Wheel_FR": "Car/W", "Wheel_RL": "Car/W", "Wheel_RR": "Car/W", "GearRatio": [1])",
       "field \"COM\": no centre-of-mass marker"},
      {R"("Wheel_FL": "Car/W", "Wheel_FR": "Car/W", "Wheel_RL": "Car/W", "Wheel_RR": "Car/W", "COM": "Car/COM")",
       "field \"GearRatio\": no ratio for gear 0"},
      {R"("Wheel_FL": "Car/W", "Wheel_FR": "Car/W", "Wheel_RL": "Car/W", "Wheel_RR": "Car/W", "COM": "Car/COM", "GearRatio": [0])",
       "field \"GearRatio\": the ratio of gear 0 is 0"},
  };
  for (const Case& c : cases) {
    std::ofstream(root / "scenes" / "Car.json")
        << R"({"scene": "Car", "objects": [{"name": "Car", "components": [{"type": "CarControl", "fields": {)"
        << c.fields
        << R"(}}], "children": [{"name": "W", "components": [{"type": "WheelCollider"}]}, {"name": "COM"}]}]})";
    platform::World world;
    platform::scene::SceneFiles files(root.string());
    world.setSceneLoader(&files);
    platform::LogCapture log;
    EXPECT_FALSE(world.loadSceneNow("Car"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error,
                             std::string("object \"Car\", component CarControl, ") + c.message))
        << c.message;
  }
  fs::remove_all(root);
}
