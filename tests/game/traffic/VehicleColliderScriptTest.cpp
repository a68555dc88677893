// The front sensor: queueing behind other traffic cars until all have left it, ignoring other
// cars' sensors, and waiting for the player's car while it is in the sensor or within 5 units
// straight ahead.
#include <gtest/gtest.h>

#include "game/traffic/TrafficFixture.h"

using game::traffic::TrafficVehicleScript;
using platform::SceneObject;
using platform::Vec3;
using platform::World;
using namespace traffic_fixture;

namespace {

// A car on a straight path north from the origin, far enough to keep driving.
struct Lane : ::testing::Test {
  World world;
  std::vector<game::traffic::TrafficPathNode*> nodes = path(world, nullptr, {{0, 0, 0}, {0, 0, 400}});
  TrafficVehicleScript& a = car(world, "A");
  void SetUp() override { a.m_pathNode = nodes[0]; }
  float z() const { return a.transform().position().z; }
  /// Where the sensor (and the ray) starts.
  float sensorZ() const { return z() + kNose + 0.05f; }
};

}  // namespace

TEST_F(Lane, ACarWaitsBehindAnotherUntilItsBodyLeavesTheSensor) {
  TrafficVehicleScript& ahead = car(world, "Ahead", {0, 0, 20});
  run(world, 4);
  EXPECT_FALSE(a.canMove);
  const float gap = (20 - 2.2f) - (z() + 2.2f);
  EXPECT_NEAR(gap, kSensorLength + 0.05f, 0.3f) << "stops with the car ahead at the sensor's tip";
  const float waitingAt = z();
  run(world, 3);
  EXPECT_EQ(z(), waitingAt);

  // The car ahead drives off; once its body is out of the sensor, this one follows.
  auto far = path(world, nullptr, {{0, 0, 60}});
  ahead.m_pathNode = far[0];
  run(world, 0.5f);
  EXPECT_TRUE(a.canMove);
  run(world, 1);
  EXPECT_GT(z(), waitingAt + 3);
}

TEST_F(Lane, TwoCarsInTheSensorHoldItUntilBothHaveLeft) {
  TrafficVehicleScript& ahead = car(world, "Ahead", {0, 0, 20});
  run(world, 4);
  ASSERT_FALSE(a.canMove);
  const float waitingAt = z();
  // A second car comes to stand across the sensor (as one turning in front of it would).
  TrafficVehicleScript& across = car(world, "Across", {0, 0, sensorZ() + kSensorLength / 2}, 90);
  run(world, 0.5f);

  // The first one drives off: the car still waits for the one across.
  ahead.m_pathNode = path(world, nullptr, {{0, 0, 60}})[0];
  run(world, 1);
  EXPECT_FALSE(a.canMove);
  EXPECT_EQ(z(), waitingAt);

  across.transform().setPosition({-40, 0, waitingAt});
  run(world, 0.5f);
  EXPECT_TRUE(a.canMove);
  EXPECT_GT(z(), waitingAt);
}

TEST_F(Lane, AnotherCarsSensorNeitherStopsNorReleasesTheCar) {
  a.moveSpeed = 0;  // it may go, but stays put
  // A car across the lane whose sensor, not its body, reaches into this car's sensor.
  TrafficVehicleScript& crossing = car(world, "Crossing", {-4.5f, 0, 3.5f}, 90);
  run(world, 1);
  EXPECT_TRUE(a.canMove);

  // Held for another reason (a red light), the sensor leaving does not let it go.
  a.StopVehicle(false);
  crossing.transform().setPosition({-40, 0, 3.5f});
  run(world, 1);
  EXPECT_FALSE(a.canMove);
}

TEST_F(Lane, ThePlayersCarFourUnitsAheadKeepsItWaitingAndSixLetsItGoNextFrame) {
  SceneObject& player = playerCar(world, {0, 0, 30});
  run(world, 5);
  ASSERT_FALSE(a.canMove) << "stopped by the player's car in the sensor";
  const float waitingAt = z();

  // Moved to 4 units ahead of the sensor: out of the sensor, still within the ray.
  player.transform().setPosition({0, 0, sensorZ() + 4 + 3});
  run(world, 20);
  EXPECT_FALSE(a.canMove);
  EXPECT_EQ(z(), waitingAt);

  // Moved to 6 units: the next frame with a physics step lets it go. Frames of 1/30 s carry at
  // least one step each.
  player.transform().setPosition({0, 0, sensorZ() + 6 + 3});
  world.frame(1.0f / 30);
  EXPECT_TRUE(a.canMove);
  world.frame(1.0f / 30);
  EXPECT_GT(z(), waitingAt);
}

TEST_F(Lane, ThePlayersCarInTheSensorBesideTheRayKeepsItWaiting) {
  // Half across the lane at its edge (pulling out from the kerb): in the sensor's side, clear of
  // the ray along the middle. Let go for the missed ray, the car would drive into it.
  SceneObject& player = playerCar(world, {1.5f, 0, 20});
  run(world, 4);
  ASSERT_FALSE(a.canMove);
  const float waitingAt = z();
  run(world, 5);
  EXPECT_FALSE(a.canMove);
  EXPECT_EQ(z(), waitingAt);

  // Gone from the sensor and out of the ray's reach: it goes.
  player.transform().setPosition({6, 0, 20});
  run(world, 0.5f);
  EXPECT_TRUE(a.canMove);
  EXPECT_GT(z(), waitingAt);
}
