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
