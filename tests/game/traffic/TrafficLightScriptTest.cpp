// Light rings: the cycle of one light, the hand-over round a ring of four, and cars stopped at
// red and let go at green.
#include <gtest/gtest.h>

#include <utility>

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

TEST(TrafficLightScript, ACarStoppedAtRedWithACarInItsSensorIsLetGoByGreen) {
  World world;
  SceneObject& junction = world.createObject("Junction");
  // The car's light is the second of the ring: red until 2 + 1 + 2 + 1 = 6 s.
  light(world, &junction.transform(), {50, 0, 0}, 2, "Other");
  TrafficLightScript& red = light(world, &junction.transform(), {0, 0, 9}, 2, "Line");
  auto nodes = path(world, nullptr, {{0, 0, 0}, {0, 0, 200}});
  TrafficVehicleScript& a = car(world, "A");
  a.m_pathNode = nodes[0];
  run(world, 3);
  EXPECT_FALSE(a.canMove) << "stopped at red";
  EXPECT_TRUE(red.isRedLight);
  const float stoppedAt = a.transform().position().z;
  EXPECT_NEAR(stoppedAt + kNose + 0.05f + kSensorLength, 8.5f, 0.3f) << "the sensor touches the line";

  // Another car comes to stand in its sensor; it has no path and stays.
  car(world, "B", {0, 0, stoppedAt + kNose + 2.5f});
  run(world, 2.5f);
  EXPECT_FALSE(a.canMove);
  EXPECT_EQ(a.transform().position().z, stoppedAt);
  run(world, 1);  // green from 6 s
  EXPECT_FALSE(red.isRedLight);
  EXPECT_TRUE(a.canMove) << "the light's release is the last word";
  run(world, 0.5f);
  EXPECT_GT(a.transform().position().z, stoppedAt + 1) << "and it drives into the car ahead";
}
