#include <gtest/gtest.h>

#include "game/presentation/RotateToScript.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

using game::presentation::RotateToScript;
using platform::Quat;
using platform::SceneObject;
using platform::Vec3;
using platform::World;

namespace {

float offBy(const SceneObject& o, Vec3 euler) {
  return platform::angleBetween(o.transform().localRotation(), Quat::euler(euler));
}

// 0.35 s, linear, in local space; a new request turns on from where the pedal is.
TEST(RotateToScript, TurnsThePedalToTheAnglesItIsSent) {
  World world;
  SceneObject& parent = world.createObject("Controls");
  parent.transform().setLocalEulerAngles({0, 0, 30});
  SceneObject& pedal = world.createObject("Pedal", &parent.transform());
  pedal.addComponent<RotateToScript>();

  EXPECT_EQ(platform::sendMessage(pedal, "Rotate", Vec3{35, 0, 0}), 1);
  for (int i = 0; i < 5; ++i) world.frame(0.035f);  // half way
  EXPECT_LT(offBy(pedal, {17.5f, 0, 0}), 0.05f);

  // Released mid-turn: it turns back from where it is, with no jump to either end.
  platform::sendMessage(pedal, "Rotate", Vec3{0, 0, 0});
  float previous = 17.5f;
  for (int i = 0; i < 9; ++i) {
    world.frame(0.035f);
    const float x = pedal.transform().localEulerAngles().x;
    EXPECT_LT(x, previous + 3.6f) << "frame " << i;  // at most one frame's turn onward
    EXPECT_GT(x, 0.0f) << "frame " << i;
    previous = x;
  }
  world.frame(0.035f);
  world.frame(0.035f);
  EXPECT_LT(offBy(pedal, {0, 0, 0}), 0.1f);

  pedal.getComponent<RotateToScript>()->Rotate({35, 0, 0});
  for (int i = 0; i < 12; ++i) world.frame(0.035f);
  EXPECT_LT(offBy(pedal, {35, 0, 0}), 0.1f);
  EXPECT_LT(platform::angleBetween(parent.transform().localRotation(), Quat::euler(0, 0, 30)), 0.1f);
}

}  // namespace
