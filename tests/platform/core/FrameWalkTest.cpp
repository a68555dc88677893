// The frame loop leaves components out of the walks of hooks they do not have; those that have
// them keep getting every call, in scene order, however many hookless ones come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

std::vector<std::string>* calls = nullptr;

struct OnlyUpdate : Component {
  void update() override { calls->push_back(object().name() + ".update"); }
};
struct OnlyFixed : Component {
  void fixedUpdate() override { calls->push_back(object().name() + ".fixed"); }
};
struct OnlyLate : Component {
  void lateUpdate() override { calls->push_back(object().name() + ".late"); }
};
struct Nothing : Component {};
// Overrides update in a base class; the derived class adds nothing.
struct Derived : OnlyUpdate {};
// Adds an object with a hooked and a hookless component in its first update, in mid-walk.
struct Spawner : Component {
  bool done = false;
  void update() override {
    calls->push_back(object().name() + ".update");
    if (done) return;
    done = true;
    SceneObject& o = world().createObject("New");
    o.addComponent<Nothing>();
    o.addComponent<OnlyUpdate>();
  }
};

}  // namespace

TEST(FrameWalk, HookedComponentsKeepEveryCallInSceneOrderBesideHooklessOnes) {
  std::vector<std::string> log;
  calls = &log;
  World world;
  SceneObject& a = world.createObject("A");
  a.addComponent<Nothing>();
  a.addComponent<OnlyUpdate>();
  SceneObject& b = world.createObject("B");
  b.addComponent<OnlyFixed>();
  b.addComponent<OnlyLate>();
  SceneObject& c = world.createObject("C", &a.transform());
  c.addComponent<Derived>();
  world.frame(0.02f);  // start only
  for (int i = 0; i < 3; ++i) {
    // More hookless objects arrive while the others run.
    for (int k = 0; k < 50; ++k) world.createObject("Idle").addComponent<Nothing>();
    log.clear();
    world.frame(0.025f);  // one physics step each frame
    EXPECT_EQ(log, (std::vector<std::string>{"B.fixed", "A.update", "C.update", "B.late"})) << "frame " << i;
  }
  calls = nullptr;
}

// Objects first lit late (a traffic light's lamps) and objects made during a walk join the walks
// in scene order, while the hookless components around them drop out.
TEST(FrameWalk, ObjectsLitLaterOrMadeInMidWalkGetTheirCallsInSceneOrder) {
  std::vector<std::string> log;
  calls = &log;
  World world;
  world.createObject("A").addComponent<OnlyUpdate>();
  SceneObject& lamp = world.createObject("Lamp");
  lamp.addComponent<Nothing>();
  lamp.addComponent<OnlyLate>();
  lamp.addComponent<OnlyUpdate>();
  lamp.setActive(false);
  SceneObject& b = world.createObject("B");
  b.addComponent<Nothing>();
  b.addComponent<Spawner>();
  world.frame(0.02f);  // B's first update makes "New", which starts next frame
  const std::vector<std::vector<std::string>> expected = {
      {"A.update", "B.update", "New.update"},
      {"A.update", "Lamp.update", "B.update", "New.update", "Lamp.late"},  // lamp lit
      {"A.update", "Lamp.update", "B.update", "New.update", "Lamp.late"},
      {"A.update", "B.update", "New.update"},                              // lamp out
      {"A.update", "Lamp.update", "B.update", "New.update", "Lamp.late"},  // lit again
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    if (i == 1 || i == 4) lamp.setActive(true);
    if (i == 3) lamp.setActive(false);
    log.clear();
    world.frame(0.02f);
    EXPECT_EQ(log, expected[i]) << "frame " << i;
  }
  calls = nullptr;
}
