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
  EXPECT_EQ(zone.count("enter:Ball"), zone.count("exit:Ball") + 1);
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

namespace {

// Counts enters and exits per other collider, so a test can see that every enter was matched.
struct PairCounter : Component {
  std::vector<std::pair<const Collider*, int>> open;  // other collider, enters minus exits
  int enters = 0, exits = 0;
  int& slot(const Collider& c) {
    for (auto& [who, n] : open)
      if (who == &c) return n;
    open.emplace_back(&c, 0);
    return open.back().second;
  }
  void onTriggerEnter(Collider& c) override { ++enters, ++slot(c); }
  void onTriggerExit(Collider& c) override { ++exits, --slot(c); }
  int inside() const {
    int n = 0;
    for (const auto& [who, k] : open) n += k;
    return n;
  }
};

// How a body is taken out of the zone in one step.
enum class Jump { Transform, MovePosition };

void place(Rigidbody& rb, Vec3 p, Jump how) {
  if (how == Jump::MovePosition && rb.isKinematic)
    rb.movePosition(p);
  else
    rb.transform().setPosition(p);
}

// A static trigger box 6 × 4 × 6 m at the origin with an enter/exit counter, and, far off, 60
// parked bodies each resting in a trigger of its own: a world with many standing pairs, where
// the broadphase drops pairs that came apart only a few at a time.
PairCounter& makeSpot(World& w) {
  World::BuildScope scope(w);
  for (int i = 0; i < 60; ++i) {
    const Vec3 at{1000.0f + 10 * i, 0, 0};
    SceneObject& zone = w.createObject("Other");
    zone.transform().setPosition(at);
    auto& z = zone.addComponent<BoxCollider>();
    z.size = {2, 2, 2};
    z.isTrigger = true;
    SceneObject& parked = w.createObject("Parked");
    parked.transform().setPosition(at);
    parked.addComponent<Rigidbody>().isKinematic = true;
    parked.addComponent<BoxCollider>().size = {1, 1, 1};
  }
  SceneObject& o = w.createObject("Spot");
  auto& box = o.addComponent<BoxCollider>();
  box.size = {6, 4, 6};
  box.isTrigger = true;
  return o.addComponent<PairCounter>();
}

// Drives `rb` from `from` to the origin on a diagonal in small steps (its parts enter the spot
// in different steps), then jumps it to `away` in one step: every part must exit.
void driveInThenJumpOut(World& w, Rigidbody& rb, PairCounter& spot, int parts, Vec3 from, Vec3 away, Jump how,
                        const std::string& label) {
  place(rb, from, Jump::Transform);
  runSteps(w, 2);
  ASSERT_EQ(spot.enters, 0) << label;
  std::vector<int> enteredAt;
  const int n = 40;
  for (int i = 1; i <= n; ++i) {
    place(rb, from * (1 - float(i) / n), how);
    const int before = spot.enters;
    runSteps(w, 1);
    if (spot.enters > before) enteredAt.push_back(i);
  }
  runSteps(w, 3);
  ASSERT_EQ(spot.enters, parts) << label;
  ASSERT_EQ(spot.inside(), parts) << label;
  if (parts > 1) {
    EXPECT_GT(enteredAt.size(), 1u) << label << ": parts should enter in turn";
  }
  place(rb, away, how);
  runSteps(w, 2);
  EXPECT_EQ(spot.exits, parts) << label;
  EXPECT_EQ(spot.inside(), 0) << label;
  runSteps(w, 20);
  EXPECT_EQ(spot.enters, parts) << label;
  EXPECT_EQ(spot.exits, parts) << label;
}

const Vec3 kAways[] = {{0, 0, 200}, {0, 0, -200},  {200, 0, 0},   {-200, 0, 0},
                       {0, 200, 0}, {150, 0, 150}, {-30, 0, -30}, {0, 0, 12}};

}  // namespace

// A kinematic car whose four wheels (and its body box) enter a spot one after the other and
// which is then teleported away in one step gets all five exits, whichever way it jumps and
// however it is moved.
TEST(Trigger, TeleportedCarWheelsAllExit) {
  for (Jump how : {Jump::Transform, Jump::MovePosition})
    for (Vec3 away : kAways) {
      World w;
      PairCounter& spot = makeSpot(w);
      FixtureCar car = makeFixtureCar(w, {-12, 0.5f, -9});
      car.body->isKinematic = true;
      car.body->transform().setRotation(Quat::euler(0, 30, 0));
      const std::string label = std::string(how == Jump::Transform ? "transform" : "movePosition") + " to " +
                                std::to_string(away.x) + "," + std::to_string(away.y) + "," +
                                std::to_string(away.z);
      driveInThenJumpOut(w, *car.body, spot, 5, {-12, 0.5f, -9}, away, how, label);
    }
}

// The same for a dynamic body made of boxes (held up, so it only moves when placed) and for a
// single kinematic ball.
TEST(Trigger, TeleportedBodiesAllExit) {
  for (Vec3 away : kAways) {
    World w;
    PairCounter& spot = makeSpot(w);
    Rigidbody* rb;
    {
      World::BuildScope scope(w);
      SceneObject& root = w.createObject("Crate");
      rb = &root.addComponent<Rigidbody>();
      rb->useGravity = false;
      for (float x : {-1.2f, 0.0f, 1.2f}) {
        SceneObject& part = w.createObject("Part", &root.transform());
        part.transform().setLocalPosition({x, 0, x * 0.5f});
        part.addComponent<BoxCollider>().size = {0.8f, 0.8f, 0.8f};
      }
    }
    driveInThenJumpOut(w, *rb, spot, 3, {-12, 0, -8}, away, Jump::Transform,
                       "boxes to " + std::to_string(away.x) + "," + std::to_string(away.z));
  }
  for (Jump how : {Jump::Transform, Jump::MovePosition})
    for (Vec3 away : kAways) {
      World w;
      PairCounter& spot = makeSpot(w);
      CallLog& ball = makeBall(w, {-10, 0, -6});
      driveInThenJumpOut(w, *ball.getComponent<Rigidbody>(), spot, 1, {-10, 0, -6}, away, how,
                         "ball to " + std::to_string(away.x) + "," + std::to_string(away.z));
    }
}
