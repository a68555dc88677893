#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/physics/PhysicsFixtures.h"

using namespace physics_test;

namespace {

constexpr float kRadius = 0.35f;
constexpr float kInertia = 0.5f * 20 * kRadius * kRadius;  // 1.225 kg·m²

float rpmFor(float speed) { return speed / (2 * kPi * kRadius) * 60; }

// Drives straight with full throttle until the car reads `kmh`.
void driveUpTo(World& w, FixtureCar& car, float kmh) {
  car.setBrake(0);
  car.setMotor(600);
  while (car.forwardSpeed() * 3.6f < kmh) runSteps(w, 1);
  car.setMotor(0);
}

}  // namespace

// Off the ground: no contact, zero slip; 600 N·m for 0.5 s spins the tyre to
// 600 · 0.5 / 1.225 = 244.9 rad/s, and a brake of 100 N·m stops it in 244.9 · 1.225 / 100 =
// 3.0 s without turning it backwards. Measured: 244.90 rad/s, stopped after 150 steps.
TEST(WheelCollider, InTheAirReadsNoContactAndSpinsAsInertiaPredicts) {
  World w;
  FixtureCar car = makeFixtureCar(w, {0, 10, 0});
  car.body->useGravity = false;
  car.setMotor(600);
  runSeconds(w, 0.5f);
  WheelHit hit;
  hit.force = 1;
  EXPECT_FALSE(car.rl->getGroundHit(hit));
  EXPECT_FALSE(car.rl->isGrounded());
  EXPECT_EQ(hit.force, 0);
  EXPECT_EQ(hit.forwardSlip, 0);
  EXPECT_EQ(hit.sidewaysSlip, 0);
  EXPECT_EQ(hit.point, Vec3{});
  EXPECT_EQ(hit.normal, Vec3{});
  EXPECT_FALSE(hit.collider);
  EXPECT_FLOAT_EQ(car.rl->travel(), 1);
  EXPECT_NEAR(car.rl->rpm() * 2 * kPi / 60, 600 * 0.5f / kInertia, 0.5f);
  EXPECT_EQ(car.fl->rpm(), 0);
  car.setMotor(0);
  car.setBrake(100);
  int steps = 0;
  while (car.rl->rpm() > 0 && steps < 1000) {
    runSteps(w, 1);
    ++steps;
    ASSERT_GE(car.rl->rpm(), 0) << "the brake never reverses the spin";
  }
  EXPECT_NEAR(steps * 0.02f, 3.0f, 0.05f);
}

// Full throttle from rest: a = (2 · 600 / 0.35) / (2000 + 4 · 1.225 / 0.35²) = 1.681 m/s²; the
// tyres grip, so every wheel reads the rpm its speed implies. Measured after 3 s: 4.993 m/s
// (1.664 m/s², 1.0 % under: the body pitches back a little), rpm 136.2 for 4.993 m/s.
TEST(WheelCollider, AcceleratesAsTorqueRadiusAndInertiaPredict) {
  World w;
  makeGround(w);
  FixtureCar car = makeFixtureCar(w, {0, kCarRestHeight, 0});
  car.setBrake(100);
  runSeconds(w, 2);
  ASSERT_LT(car.speed(), 0.01f);
  car.setBrake(0);
  car.setMotor(600);
  runSeconds(w, 3);
  const float predicted = (2 * 600 / kRadius) / (2000 + 4 * kInertia / (kRadius * kRadius));
  EXPECT_NEAR(car.forwardSpeed() / 3, predicted, 0.05f * predicted);
  for (WheelCollider* wc : car.wheels()) {
    EXPECT_NEAR(wc->rpm(), rpmFor(car.forwardSpeed()), 0.01f * rpmFor(car.forwardSpeed()))
        << wc->object().name();
    WheelHit hit;
    ASSERT_TRUE(wc->getGroundHit(hit));
    EXPECT_NEAR(hit.forwardSlip, 0, 0.05f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_NEAR(hit.forwardDir.z, 1, 1e-3f);
    EXPECT_NEAR(hit.sidewaysDir.x, 1, 1e-3f);
    EXPECT_NEAR(hit.force, 2000 * 9.81f / 4, 0.2f * 2000 * 9.81f / 4);
    EXPECT_EQ(hit.collider.get(), w.find("Ground")->getComponent<BoxCollider>());
  }
}

// Rolling freely at 100 km/h (27.78 m/s): 27.78 / (2π · 0.35) · 60 = 757.9 rpm.
// Measured: 757.2 rpm on every wheel at 100.02 km/h.
TEST(WheelCollider, CoastingAt100KmhReadsAbout758Rpm) {
  World w;
  makeGround(w);
  FixtureCar car = makeFixtureCar(w, {0, kCarRestHeight, 0});
  runSeconds(w, 1);
  driveUpTo(w, car, 100);
  runSteps(w, 5);
  for (WheelCollider* wc : car.wheels()) EXPECT_NEAR(wc->rpm(), 758, 758 * 0.01f);
}

// Brake 100 N·m on every wheel and no throttle. Per wheel the 5 % slope asks for
// 2000 · 9.81 · 0.05 / 4 · 0.35 = 86 N·m, so the locked tyres hold. Measured drift over 60 s:
// 0.7 µm on the flat, 0.3 µm on the slope either way.
TEST(WheelCollider, BrakeHoldsOnFlatGroundAndOnASlope) {
  struct Case {
    float tiltDeg;
    float maxDrift;  // metres in 60 s
  } cases[] = {{0, 0.01f}, {std::atan(0.05f) * kRadToDeg, 1}, {-std::atan(0.05f) * kRadToDeg, 1}};
  for (const Case& c : cases) {
    World w;
    makeGround(w, c.tiltDeg);
    const Quat r = Quat::euler(c.tiltDeg, 0, 0);
    FixtureCar car = makeFixtureCar(w, r * Vec3{0, kCarRestHeight, 0}, r);
    car.setBrake(100);
    runSeconds(w, 2);
    const Vec3 start = car.transform().position();
    runSeconds(w, 60);
    EXPECT_LT(distance(start, car.transform().position()), c.maxDrift) << c.tiltDeg;
    EXPECT_LT(distance(start, car.transform().position()), 0.001f) << c.tiltDeg;
    EXPECT_LT(car.speed(), 1e-3f);
  }
}

// Dropped from 0.5 m above its rest height, the car comes to rest within 2 s.
// Measured: at 2 s the height is 0.4 mm off its rest height and |v| = 0.01 mm/s.
TEST(WheelCollider, DropFromHalfAMetreSettlesWithinTwoSeconds) {
  World w;
  makeGround(w);
  FixtureCar car = makeFixtureCar(w, {0, kCarRestHeight + 0.5f, 0});
  car.setBrake(100);
  runSeconds(w, 2);
  EXPECT_LT(car.speed(), 0.01f);
  EXPECT_LT(car.body->angularVelocity.length(), 0.01f);
  EXPECT_NEAR(car.transform().position().y, kCarRestHeight, 0.005f);
  for (WheelCollider* wc : car.wheels()) EXPECT_TRUE(wc->isGrounded());
}

// Full lock (35°) at 30 km/h, throttle holding the speed: the centre of mass circles at
// √((L / tan δ)² + b²) = √(4.28² + 1.5²) = 4.54 m, a little wider since both front wheels turn
// alike and the outer one scrubs, and the inner rear wheel spins up unloaded so the speed
// sags. Measured: 5.34 m (+18 %) at about 25 km/h.
TEST(WheelCollider, FullLockCircleMatchesSteerAngleAndWheelbase) {
  World w;
  makeGround(w);
  FixtureCar car = makeFixtureCar(w, {0, kCarRestHeight, 0});
  runSeconds(w, 1);
  driveUpTo(w, car, 30);
  car.setSteer(35);
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (int i = 0; i < 1000; ++i) {
    car.setMotor(std::clamp(20000 * (30 / 3.6f - car.forwardSpeed()), -600.0f, 600.0f));
    runSteps(w, 1);
    if (i < 250) continue;  // past the turn-in
    const Vec3 p = car.body->worldCenterOfMass();
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }
  const float expected = std::hypot(3 / std::tan(35 * kDegToRad), 1.5f);
  EXPECT_NEAR((maxX - minX) / 2, expected, 0.25f * expected);
  EXPECT_NEAR((maxZ - minZ) / 2, expected, 0.25f * expected);
}

// Gentle cornering grips (sideways slip under the skid-sound threshold 0.5 m/s); a handbrake
// turn from 80 km/h slides the rear past the skid-mark threshold 6.5 m/s. Measured: about
// 0.12 m/s (the inner front wheel scrubbing), then about 7.9 m/s.
TEST(WheelCollider, SlipUnitsFitTheSkidThresholds) {
  World w;
  makeGround(w);
  FixtureCar car = makeFixtureCar(w, {0, kCarRestHeight, 0});
  runSeconds(w, 1);
  auto maxSideways = [&](std::vector<WheelCollider*> wheels, int steps, float steerTo) {
    float most = 0;
    const float from = car.fl->steerAngle;
    for (int i = 0; i < steps; ++i) {
      car.setSteer(from + (steerTo - from) * std::min(1.0f, (i + 1) / 25.0f));
      runSteps(w, 1);
      for (WheelCollider* wc : wheels) {
        WheelHit h;
        wc->getGroundHit(h);
        most = std::max(most, std::fabs(h.sidewaysSlip));
      }
    }
    return most;
  };
  driveUpTo(w, car, 40);
  EXPECT_LT(maxSideways(car.wheels(), 100, 8), 0.5f);
  car.setSteer(0);
  driveUpTo(w, car, 80);
  maxSideways(car.wheels(), 25, 20);
  car.setBrake(19500);
  EXPECT_GT(maxSideways({car.rl, car.rr}, 100, 20), 6.5f);
}

// 60 s of scripted driving, replayed in a fresh world, gives the same state at every step.
TEST(WheelCollider, ReplayGivesTheSameStateHashAtEveryStep) {
  auto run = [](std::vector<uint64_t>& hashes) {
    World w;
    makeGround(w);
    FixtureCar car = makeFixtureCar(w, {0, kCarRestHeight + 0.2f, 0});
    for (int i = 0; i < 3000; ++i) {
      const float t = i * 0.02f;
      car.setMotor(t < 20 ? 600 : t < 30 ? -300 : 400 * std::sin(t));
      car.setSteer(25 * std::sin(t * 0.7f));
      car.setBrake(t > 40 && t < 45 ? 19500 : 0);
      car.body->drag = car.speed() / 100;
      runSteps(w, 1);
      hashes.push_back(physicsOf(w).stateHash());
    }
  };
  std::vector<uint64_t> a, b;
  run(a);
  run(b);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "step " << i;
  EXPECT_NE(a.front(), a.back());
}

// The wheels enter a trigger on the road as spheres of their objects ("Wheel_…"); freezing
// the car inside keeps them there (stays, no exits).
TEST(WheelCollider, WheelsTakePartInTriggersByName) {
  World w;
  makeGround(w);
  CallLog* spot;
  {
    World::BuildScope scope(w);
    SceneObject& o = w.createObject("Spot");
    o.transform().setPosition({0, 0.5f, 12});
    auto& box = o.addComponent<BoxCollider>();
    box.size = {4, 1, 8};
    box.isTrigger = true;
    spot = &o.addComponent<CallLog>();
  }
  FixtureCar car = makeFixtureCar(w, {0, kCarRestHeight, 0});
  runSeconds(w, 1);
  driveUpTo(w, car, 15);
  while (car.transform().position().z < 12) runSteps(w, 1);
  for (const char* name : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"})
    EXPECT_EQ(spot->count(std::string("enter:") + name), 1) << name;
  car.body->isKinematic = true;
  spot->clear();
  runSteps(w, 10);
  EXPECT_EQ(spot->count("stay:Wheel_RR"), 10);
  for (const auto& c : spot->calls) EXPECT_EQ(c.rfind("exit", 0), std::string::npos) << c;
}

// The visual pose sits at the current travel, turns with the steer angle, and spins forward
// (the top of the tyre moves toward +z) while the car rolls forward.
TEST(WheelCollider, WorldPoseFollowsTravelSteerAndSpin) {
  World w;
  makeGround(w);
  FixtureCar car = makeFixtureCar(w, {0, kCarRestHeight, 0});
  runSeconds(w, 2);
  Vec3 p;
  Quat q;
  car.fl->getWorldPose(p, q);
  const Vec3 top = car.fl->transform().position();
  EXPECT_NEAR(p.y, top.y - car.fl->travel() * 0.3f, 1e-4f);
  EXPECT_NEAR(p.y, kRadius, 0.01f) << "the tyre stands on the ground";
  car.setSteer(30);
  car.fl->getWorldPose(p, q);
  const Vec3 fwd = q * Vec3::forward();
  EXPECT_NEAR(std::atan2(fwd.x, fwd.z) * kRadToDeg, 30, 0.5f);
  car.setSteer(0);
  car.fl->getWorldPose(p, q);
  const Vec3 before = q * Vec3::up();
  car.setMotor(300);
  runSteps(w, 3);
  car.fl->getWorldPose(p, q);
  const Vec3 after = q * Vec3::up();
  EXPECT_GT(after.z, before.z);
}
