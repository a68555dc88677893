// The autopilot's street map: entered ahead of the car on its own lane, left before the target
// on a lane that has it on its right, shortest way through the deciders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/autoplay/RoadGraph.h"
#include "game/traffic/TrafficPathNode.h"
#include "platform/core/World.h"

namespace game::autoplay {
namespace {

using platform::Vec3;

// A node as the scenes make them: turned a quarter right of the way traffic goes.
traffic::TrafficPathNode& node(platform::World& w, Vec3 at, float headingYaw) {
  platform::SceneObject& o = w.createObject("Traffic Node");
  o.transform().setPosition(at);
  o.transform().setEulerAngles({0, headingYaw + 90, 0});
  return o.addComponent<traffic::TrafficPathNode>();
}

// Two lanes of a north-south road 100 m long, joined at both ends (a long thin loop): the east
// lane goes north (x = 2), the west lane south (x = -2).
struct Loop {
  platform::World w;
  std::vector<traffic::TrafficPathNode*> north, south;
  Loop() {
    for (int i = 0; i <= 10; ++i) north.push_back(&node(w, {2, 0, 10.0f * i}, 0));
    for (int i = 10; i >= 0; --i) south.push_back(&node(w, {-2, 0, 10.0f * i}, 180));
    for (size_t i = 0; i + 1 < north.size(); ++i) north[i]->m_connectedNode = &north[i + 1]->object();
    for (size_t i = 0; i + 1 < south.size(); ++i) south[i]->m_connectedNode = &south[i + 1]->object();
    north.back()->m_connectedNode = &south.front()->object();
    south.back()->m_connectedNode = &north.front()->object();
  }
};

TEST(RoadGraph, FollowsItsOwnLaneToATargetAheadAndStopsBeforeIt) {
  Loop loop;
  RoadGraph graph(loop.w);
  ASSERT_EQ(graph.size(), 22u);
  auto route = graph.route({2, 0, 5}, {0, 0, 1}, {2, 0, 66}, {});
  ASSERT_TRUE(route);
  EXPECT_EQ(route->front().z, 10);  // the first node ahead, not the one behind
  EXPECT_EQ(route->back().z, 60);   // the last node before the target
  for (Vec3 p : *route) EXPECT_EQ(p.x, 2);
}

TEST(RoadGraph, ATargetBehindGoesRoundTheLoopKeepingRight) {
  Loop loop;
  RoadGraph graph(loop.w);
  // A spot on the west kerb at z = 30, entered going south: up the east lane, back down the west.
  auto route = graph.route({2, 0, 45}, {0, 0, 1}, {-13, 0, 30}, {0, 0, -1});
  ASSERT_TRUE(route);
  EXPECT_EQ(route->front().z, 50);
  EXPECT_EQ(route->back().x, -2);
  EXPECT_GT(route->back().z, 30);
  EXPECT_GT(route->size(), 10u);
}

TEST(RoadGraph, ACarAtAnAngleBesideTheRoadStillJoinsTheLaneAhead) {
  Loop loop;
  RoadGraph graph(loop.w);
  // Stopped on the east verge, 10 m off the lane and turned 40 degrees away from the road (as
  // a spot can leave it): no node is lined up close ahead, yet the lane is there to take.
  Vec3 heading{std::sin(0.7f), 0, std::cos(0.7f)};
  auto route = graph.route({12, 0, 20}, heading, {2, 0, 96}, {});
  ASSERT_TRUE(route);
  EXPECT_EQ(route->front().x, 2);
  EXPECT_GT(route->front().z, 30);  // ahead of the car, not beside or behind it
  EXPECT_EQ(route->back().x, 2);
}

TEST(RoadGraph, NoLaneNearTheCarMeansNoRoute) {
  Loop loop;
  RoadGraph graph(loop.w);
  EXPECT_FALSE(graph.route({300, 0, 0}, {0, 0, 1}, {2, 0, 50}, {}));
  platform::World empty;
  EXPECT_FALSE(RoadGraph(empty).route({0, 0, 0}, {0, 0, 1}, {0, 0, 50}, {}));
}

}  // namespace
}  // namespace game::autoplay
