#include <gtest/gtest.h>

#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixtures.h"

using namespace physics_test;

namespace {

// A static trigger box 2 m wide at the origin, with a recorder.
CallLog& makeTriggerBox(World& w, const char* name = "Zone", Vec3 pos = {}) {
  World::BuildScope scope(w);
  SceneObject& o = w.createObject(name);
  o.transform().setPosition(pos);
  auto& box = o.addComponent<BoxCollider>();
  box.size = {2, 2, 2};
  box.isTrigger = true;
  return o.addComponent<CallLog>();
}

// A kinematic ball of radius 0.5 with a recorder; `trigger` makes the ball a trigger too.
CallLog& makeBall(World& w, Vec3 pos, bool trigger = false, bool withBody = true) {
  World::BuildScope scope(w);
  SceneObject& o = w.createObject("Ball");
  o.transform().setPosition(pos);
  if (withBody) o.addComponent<Rigidbody>().isKinematic = true;
  auto& s = o.addComponent<SphereCollider>();
  s.radius = 0.5f;
  s.isTrigger = trigger;
  return o.addComponent<CallLog>();
}

}  // namespace

// The ball moves in, sits, moves out: one enter, stays while inside, one exit, on both sides.
TEST(Trigger, EnterStayExitOnBothSides) {
  World w;
  CallLog& zone = makeTriggerBox(w);
  CallLog& ball = makeBall(w, {5, 0, 0});
  Transform& t = ball.transform();
  runSteps(w, 2);
  EXPECT_TRUE(zone.calls.empty());
  t.setPosition({0, 0, 0});
  runSteps(w, 1);
  EXPECT_EQ(zone.calls, std::vector<std::string>{"enter:Ball"});
  EXPECT_EQ(ball.calls, std::vector<std::string>{"enter:Zone"});
  runSteps(w, 3);
  EXPECT_EQ(zone.count("stay:Ball"), 3);
  EXPECT_EQ(ball.count("stay:Zone"), 3);
  t.setPosition({5, 0, 0});
  runSteps(w, 2);
  EXPECT_EQ(zone.calls.back(), "exit:Ball");
  EXPECT_EQ(zone.count("enter:Ball"), 1);
  EXPECT_EQ(zone.count("exit:Ball"), 1);
  EXPECT_EQ(ball.count("exit:Zone"), 1);
}

// Deactivating the zone ends the overlap at once, with exits on both sides; activating it again
// starts afresh with enters. Disabling the ball's collider does the same.
TEST(Trigger, LeavingAndComingBackGiveExitThenEnter) {
  World w;
  CallLog& zone = makeTriggerBox(w);
  CallLog& ball = makeBall(w, {0, 0, 0});
  runSteps(w, 2);
  ASSERT_EQ(zone.count("enter:Ball"), 1);
  zone.object().setActive(false);
  EXPECT_EQ(zone.count("exit:Ball"), 1) << "exit at once, even to the inactive side";
  EXPECT_EQ(ball.count("exit:Zone"), 1);
  runSteps(w, 3);
  EXPECT_EQ(ball.count("stay:Zone"), 1) << "only the stay before it left";
  zone.object().setActive(true);
  runSteps(w, 1);
  EXPECT_EQ(zone.count("enter:Ball"), 2);
  EXPECT_EQ(ball.count("enter:Zone"), 2);
  ball.getComponent<SphereCollider>()->setEnabled(false);
  EXPECT_EQ(zone.count("exit:Ball"), 2);
  ball.getComponent<SphereCollider>()->setEnabled(true);
  runSteps(w, 1);
  EXPECT_EQ(zone.count("enter:Ball"), 3);
  EXPECT_EQ(zone.count("enter:Ball") , zone.count("exit:Ball") + 1);
}

// Destroying the ball ends its overlap with an exit to the zone.
TEST(Trigger, DestroyedColliderExits) {
  World w;
  CallLog& zone = makeTriggerBox(w);
  CallLog& ball = makeBall(w, {0, 0, 0});
  runSteps(w, 1);
  w.destroy(ball.object());
  w.frame(1.0f / 60);
  EXPECT_EQ(zone.count("exit:Ball"), 1);
  runSteps(w, 2);
  EXPECT_EQ(zone.count("enter:Ball"), 1);
}

// Trigger–trigger pairs report when one side has a body; two static volumes, or a static
// trigger and a static collider, never do.
TEST(Trigger, PairsNeedABodyOnOneSide) {
  struct Case {
    bool ballIsTrigger, ballHasBody;
    int enters;
  } cases[] = {{true, true, 1}, {false, true, 1}, {true, false, 0}, {false, false, 0}};
  for (const Case& c : cases) {
    World w;
    CallLog& zone = makeTriggerBox(w);
    makeBall(w, {0.5f, 0, 0}, c.ballIsTrigger, c.ballHasBody);
    runSteps(w, 2);
    EXPECT_EQ(zone.count("enter:Ball"), c.enters) << c.ballIsTrigger << c.ballHasBody;
  }
}

// A dynamic body falling through a trigger is reported and is not stopped by it.
TEST(Trigger, DoesNotStopBodies) {
  World w;
  CallLog& zone = makeTriggerBox(w, "Zone", {0, 5, 0});
  SceneObject* ball;
  {
    World::BuildScope scope(w);
    ball = &w.createObject("Ball");
    ball->transform().setPosition({0, 8, 0});
    ball->addComponent<Rigidbody>();
    ball->addComponent<SphereCollider>().radius = 0.25f;
  }
  runSeconds(w, 1.5f);
  EXPECT_EQ(zone.count("enter:Ball"), 1);
  EXPECT_EQ(zone.count("exit:Ball"), 1);
  EXPECT_LT(ball->transform().position().y, 0);
}

// Each collider of a compound body reports for itself, and the body's own object hears about
// every one of them.
TEST(Trigger, CompoundChildrenReportThemselves) {
  World w;
  CallLog& zone = makeTriggerBox(w);
  CallLog* rootLog;
  {
    World::BuildScope scope(w);
    SceneObject& root = w.createObject("Truck");
    root.transform().setPosition({2.2f, 0, 0});
    root.addComponent<Rigidbody>().isKinematic = true;
    rootLog = &root.addComponent<CallLog>();
    for (float x : {-1.0f, 1.0f}) {
      SceneObject& part = w.createObject(x < 0 ? "Back" : "Front", &root.transform());
      part.transform().setLocalPosition({x, 0, 0});
      part.addComponent<BoxCollider>().size = {0.8f, 0.8f, 0.8f};
    }
  }
  runSteps(w, 2);
  EXPECT_EQ(zone.count("enter:Back"), 1);
  EXPECT_EQ(zone.count("enter:Front"), 0);
  EXPECT_EQ(rootLog->count("enter:Zone"), 1) << "through the Back part";
  w.find("Truck")->transform().setPosition({0, 0, 0});
  runSteps(w, 2);
  EXPECT_EQ(zone.count("enter:Front"), 1);
  EXPECT_EQ(rootLog->count("enter:Zone"), 2);
}
