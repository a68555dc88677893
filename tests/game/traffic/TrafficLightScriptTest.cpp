// Light rings: the cycle of one light, the hand-over round a ring of four, and cars stopped at
// red and let go at green, but never into a car their own sensor holds them behind, nor across
// on red because that sensor came clear.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/traffic/TrafficFixture.h"

using game::traffic::TrafficLightScript;
using game::traffic::TrafficVehicleScript;
using platform::SceneObject;
using platform::Vec3;
using platform::World;
using namespace traffic_fixture;

namespace {

// (time, state) each time the light's shown state changes, over `seconds`.
std::vector<std::pair<float, int>> changes(World& world, const TrafficLightScript& l, float seconds) {
  std::vector<std::pair<float, int>> out;
  for (float t = 0; t < seconds; t += kFrame) {
    world.frame(kFrame);
    const int s = shownState(l);
    if (out.empty() || out.back().second != s) out.emplace_back(world.time().time(), s);
  }
  return out;
}

}  // namespace

TEST(TrafficLightScript, ASingleLightRingCyclesGreenAmberRedAmberGreen) {
  World world;
  SceneObject& junction = world.createObject("Junction");
  TrafficLightScript& l = light(world, &junction.transform(), {}, 3);
  world.frame(kFrame);  // start: green from now
  const float t0 = world.time().time();
  EXPECT_EQ(l.correspondingLight.get(), &l);
  const auto seen = changes(world, l, 16.5f);
  // Green 3 s, amber 1 s, red 2 s, amber 1 s, green again.
  const std::vector<std::pair<float, int>> expected = {{0, 3},  {3, 4},  {4, 1},  {6, 2}, {7, 3},
                                                       {10, 4}, {11, 1}, {13, 2}, {14, 3}};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].second, expected[i].second) << "change " << i;
    // Each wait begins in the frame the last one ended, so a change may lag by a frame per step.
    if (i == 0) continue;
    EXPECT_NEAR(seen[i].first - t0, expected[i].first, i * kFrame + 1e-3) << "change " << i;
  }
}

TEST(TrafficLightScript, ARingOfFourHandsGreenOnInSiblingOrderAndNeverShowsTwoGreens) {
  World world;
  SceneObject& junction = world.createObject("Junction");
  world.createObject("Sign", &junction.transform());  // not a light: no part of the ring
  std::vector<TrafficLightScript*> ring;
  for (int i = 0; i < 4; ++i) ring.push_back(&light(world, &junction.transform(), {i * 10.0f, 0, 0}, 4 + i));
  world.frame(kFrame);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ring[i]->correspondingLight.get(), ring[(i + 1) % 4]);
  EXPECT_FALSE(ring[0]->isRedLight);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(shownState(*ring[i]), 1);

  std::vector<int> greenOrder;
  int previousGreen = -1;
  for (int f = 0; f < 60 * 600; ++f) {
    world.frame(kFrame);
    int go = 0, greenLamps = 0, green = -1;
    for (int i = 0; i < 4; ++i) {
      const int s = shownState(*ring[i]);
      ASSERT_NE(s, 0) << "light " << i << " shows exactly one lamp";
      EXPECT_EQ(ring[i]->isRedLight, s != 3);
      go += ring[i]->isRedLight ? 0 : 1;
      if (s == 3) {
        ++greenLamps;
        green = i;
      }
    }
    ASSERT_LE(go, 1) << "at " << world.time().time() << " s";
    ASSERT_LE(greenLamps, 1) << "at " << world.time().time() << " s";
    if (green >= 0 && green != previousGreen) greenOrder.push_back(green);
    if (green >= 0) previousGreen = green;
  }
  // A round takes 4 + 5 + 6 + 7 s of green and 4 s of amber and all-red per light: 38 s.
  ASSERT_GE(greenOrder.size(), 60u);
  for (size_t i = 0; i < greenOrder.size(); ++i) EXPECT_EQ(greenOrder[i], static_cast<int>(i % 4));
}

namespace {

// A car driving north from the origin to the light "Line" at z = 9, the second light of its
// ring: red until 2 + 1 + 2 + 1 = 6 s, green until 8 s.
struct AtTheLine : ::testing::Test {
  World world;
  SceneObject& junction = world.createObject("Junction");
  TrafficLightScript& other = light(world, &junction.transform(), {50, 0, 0}, 2, "Other");
  TrafficLightScript& line = light(world, &junction.transform(), {0, 0, 9}, 2, "Line");
  std::vector<game::traffic::TrafficPathNode*> nodes = path(world, nullptr, {{0, 0, 0}, {0, 0, 200}});
  TrafficVehicleScript& a = car(world, "A");
  float stoppedAt = 0;

  void SetUp() override { a.m_pathNode = nodes[0]; }
  float z() const { return a.transform().position().z; }

  /// Runs 3 s (A waits at red), then puts B with its tail in A's sensor, standing.
  TrafficVehicleScript& carAheadAtRed() {
    run(world, 3);
    EXPECT_FALSE(a.canMove) << "stopped at red";
    EXPECT_TRUE(line.isRedLight);
    stoppedAt = z();
    EXPECT_NEAR(stoppedAt + kNose + 0.05f + kSensorLength, 8.5f, 0.3f) << "the sensor touches the line";
    return car(world, "B", {0, 0, stoppedAt + kNose + 2.5f});
  }
  /// Sends `c` off north, out of everyone's way.
  void driveOff(TrafficVehicleScript& c) { c.m_pathNode = path(world, nullptr, {{0, 0, 300}})[0]; }
};

}  // namespace

TEST_F(AtTheLine, ACarStoppedAtRedWaitsAtGreenUntilTheCarInItsSensorHasGone) {
  TrafficVehicleScript& b = carAheadAtRed();
  run(world, 2.5f);
  EXPECT_FALSE(a.canMove);
  run(world, 1);  // green from 6 s
  EXPECT_FALSE(line.isRedLight);
  EXPECT_FALSE(a.canMove) << "green does not send it into the car ahead";
  EXPECT_EQ(z(), stoppedAt);

  driveOff(b);
  run(world, 1);  // still green
  EXPECT_TRUE(a.canMove);
  EXPECT_GT(z(), stoppedAt + 1) << "it follows once the car ahead has left its sensor";
  EXPECT_LT(z() + kNose, b.transform().position().z - kNose);
}

TEST_F(AtTheLine, ACarWhoseSensorComesClearAtRedWaitsForGreen) {
  TrafficVehicleScript& b = carAheadAtRed();
  run(world, 0.5f);
  driveOff(b);
  run(world, 2);  // the car ahead is gone at 3.9 s; red until 6 s
  EXPECT_TRUE(line.isRedLight);
  EXPECT_FALSE(a.canMove) << "the sensor coming clear does not send it across on red";
  EXPECT_EQ(z(), stoppedAt);
  run(world, 1);
  EXPECT_TRUE(a.canMove);
  EXPECT_GT(z(), stoppedAt + 1);
}

// A car crossing the line on green that comes up to something standing just past it: the light
// lets go every car in its volume on green, and so undid the sensor's stop, sending the car on
// into what stood there (in the town, a bus into a car that had slowed in its turn ahead).
TEST(TrafficLightScript, GreenDoesNotSendACarIntoWhatItsSensorHolds) {
  // Its tail 9.8 m north of the origin: A's sensor meets it while still in the light's volume.
  constexpr float kTail = 9.8f;
  for (const bool player : {false, true}) {
    SCOPED_TRACE(player ? "the player's car ahead" : "a traffic car ahead");
    World world;
    SceneObject& junction = world.createObject("Junction");
    TrafficLightScript& line = light(world, &junction.transform(), {0, 0, 9}, 30, "Line");
    auto nodes = path(world, nullptr, {{0, 0, 0}, {0, 0, 200}});
    TrafficVehicleScript& a = car(world, "A");
    a.m_pathNode = nodes[0];
    if (player)
      playerCar(world, {0, 0, kTail + 3});
    else
      car(world, "B", {0, 0, kTail + kNose});
    run(world, 3);
    EXPECT_FALSE(line.isRedLight);
    EXPECT_FALSE(a.canMove);
    const float nose = a.transform().position().z + kNose;
    EXPECT_NEAR(nose + 0.05f + kSensorLength, kTail, 0.3f) << "stopped where its sensor met it";
  }
}
