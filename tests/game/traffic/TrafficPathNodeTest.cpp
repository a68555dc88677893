// Nodes: links made by touching pairs at scene start, cars handed on from node to node, the
// end of an open path and the random choice of a decider.
#include <gtest/gtest.h>

#include <map>

#include "game/traffic/TrafficFixture.h"
#include "platform/physics/Rigidbody.h"

using game::traffic::TrafficPathNode;
using game::traffic::TrafficVehicleScript;
using platform::SceneObject;
using platform::Vec3;
using platform::World;
using platform::physics::Rigidbody;
using namespace traffic_fixture;

// All pairs stand in one world and are judged together after a single run, so each pair has to be
// out of reach of the others.
TEST(TrafficPathNode, ATouchingPairLinksOnceFromTheNodeWithTheBodyWhichThenLosesIt) {
  struct Case {
    const char* what;
    const char* tagA;
    bool bodyA;
    const char* tagB;
    // Says whether A ends up linked to B. B is expected to stay without a link in all five cases.
    bool linksAtoB;
  } cases[] = {
      {"straight with body touches traffic node", "Straight Path Node", true, "Traffic Node", true},
      {"traffic node with body touches straight", "Traffic Node", true, "Straight Path Node", true},
      {"no body on either side", "Straight Path Node", false, "Traffic Node", false},
      {"two traffic nodes", "Traffic Node", true, "Traffic Node", false},
      {"two straight nodes", "Straight Path Node", true, "Straight Path Node", false},
  };
  World world;
  std::vector<std::pair<TrafficPathNode*, TrafficPathNode*>> pairs;
  float x = 0;
  for (const Case& c : cases) {
    auto& a = node(world, nullptr, {x, 0, 0}, "A", c.tagA);
    // Boxes 3 m deep whose centres are 2 m apart overlap by 1 m, so each pair touches from the
    // start.
    auto& b = node(world, nullptr, {x, 0, 2}, "B", c.tagB);  // boxes 3 m wide, 2 m apart
    if (c.bodyA) kinematicBody(a.object());
    pairs.emplace_back(&a, &b);
    // 50 units keep the pairs from touching one another. A contact between cases would make links
    // the table does not expect.
    x += 50;
  }
  // A node that already has its link keeps it, and its body.
  auto& linked = node(world, nullptr, {x, 0, 0}, "Linked", "Straight Path Node");
  auto& other = node(world, nullptr, {x, 0, 2}, "Other", "Traffic Node");
  auto& far = node(world, nullptr, {x + 20, 0, 0}, "Far", "Traffic Node");
  kinematicBody(linked.object());
  // Set before the first frame, and to a node out of touch 20 units off. If touching "Other"
  // replaced the link, the check below would find "Other" here instead of "Far".
  linked.m_connectedNode = &far.object();

  // Links come from contacts, so nothing can be checked until some physics steps have run.
  run(world, 0.2f);
  for (size_t i = 0; i < pairs.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    auto [a, b] = pairs[i];
    EXPECT_EQ(a->m_connectedNode.get(), cases[i].linksAtoB ? &b->object() : nullptr);
    EXPECT_EQ(b->m_connectedNode.get(), nullptr);
    // The body goes only when a link was made. The two-traffic-nodes pair keeps its body, while
    // the pair without bodies never had one to lose.
    EXPECT_EQ(a->getComponent<Rigidbody>() != nullptr, cases[i].bodyA && !cases[i].linksAtoB);
  }
  EXPECT_EQ(linked.m_connectedNode.get(), &far.object());
  EXPECT_NE(linked.getComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(other.m_connectedNode.get(), nullptr);
}

// The last leg runs from (0, 20) to (15, 35), so the car also has to turn before it arrives.
TEST(TrafficPathNode, ACarFollowsItsPathAndStopsForGoodInsideTheLastNode) {
  World world;
  auto nodes = path(world, nullptr, {{0, 0, 0}, {0, 0, 20}, {15, 0, 35}});
  TrafficVehicleScript& c = car(world);
  c.m_pathNode = nodes[0];
  std::vector<TrafficPathNode*> targets;
  for (int i = 0; i < 60 * 12; ++i) {
    world.frame(kFrame);
    TrafficPathNode* t = c.m_pathNode.get();
    // Recording a target only when it changes turns hundreds of frames into the short sequence
    // compared below, ending in null once the car has no node left.
    if (targets.empty() || targets.back() != t) targets.push_back(t);
    if (t == nodes[2]) {
      EXPECT_EQ(c.m_previousPathNode.get(), nodes[1]);
    }
  }
  EXPECT_EQ(targets, (std::vector<TrafficPathNode*>{nodes[0], nodes[1], nodes[2], nullptr}));
  const Vec3 stopped = c.transform().position();
  // Its nose is in the last node's volume (to within the few centimetres of a contact margin).
  auto* volume = nodes[2]->getComponent<platform::physics::Collider>();
  // The point is given in the car's own space, so it follows the car's heading at the end of the
  // slanting last leg.
  EXPECT_TRUE(volume->containsPoint(c.transform().transformPoint({0, 0.8f, 2.3f})))
      << "stopped at " << c.transform().position().x << ", " << c.transform().position().z;
  // A long second run shows that the stop is final. canMove is still true, so it is the missing
  // target that keeps the car still, not a light or its sensor.
  run(world, 20);
  EXPECT_EQ(c.transform().position(), stopped);
  EXPECT_EQ(c.m_pathNode.get(), nullptr);
  EXPECT_TRUE(c.canMove);
}

// No frame is run here. The hand-over is called directly, which leaves driving and contacts out of
// the count.
TEST(TrafficPathNode, ADeciderPicksAnyOfItsChoicesAnewAtEveryArrival) {
  World world;
  auto& decider = node(world, nullptr, {0, 0, 0}, "Decider Node");
  std::vector<TrafficPathNode*> choices;
  for (int i = 0; i < 3; ++i) {
    choices.push_back(&node(world, nullptr, {i * 10.0f, 0, 30}, "Exit"));
    decider.m_possibleNodes.emplace_back(&choices.back()->object());
  }
  TrafficVehicleScript& c = car(world, "Car", {0, 0, -50});
  std::map<TrafficPathNode*, int> picks;
  for (int i = 0; i < 300; ++i) {
    // The call replaces the car's target with the chosen exit, so the decider must be put back
    // before each round.
    c.m_pathNode = &decider;
    decider.SetVehicleOnNextNode(&c);
    EXPECT_EQ(c.m_previousPathNode.get(), &decider);
    ++picks[c.m_pathNode.get()];
  }
  // Exactly three keys also rules out a null target or the decider itself as a pick. An even share
  // of 300 is 100, so the bound of 60 below leaves room for chance.
  ASSERT_EQ(picks.size(), 3u);
  for (auto* ch : choices) EXPECT_GT(picks[ch], 60) << "each choice about a third of the time";

  // A node of another name never branches; without a link the car has no target left.
  auto& plain = node(world, nullptr, {50, 0, 0}, "Node");
  // With the decider's own list copied over, the null target below cannot come from an empty list
  // of choices.
  plain.m_possibleNodes = decider.m_possibleNodes;
  c.m_pathNode = &plain;
  plain.SetVehicleOnNextNode(&c);
  EXPECT_EQ(c.m_pathNode.get(), nullptr);
}
