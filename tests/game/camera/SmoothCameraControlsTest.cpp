// The smooth camera rig's adjustable values and the bindings that change them: a LimitedFloat
// stays in its range however it is changed, and the default bindings move distance, height
// and look height together on the wheel and the sideways pan on the arrow keys.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/camera/CameraControl.h"
#include "game/camera/LimitedFloat.h"
#include "game/camera/SmoothCameraAdvanced.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

using game::camera::CameraControl;
using game::camera::LimitedFloat;
using game::camera::MouseCodeEnum;
using game::camera::SmoothCameraAdvanced;
using game::camera::TargetEnum;

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(LimitedFloat, EveryChangeOfTheValueStaysInTheRange) {
  struct Case {
    const char* what;
    std::function<LimitedFloat()> make;
    float current, min, max;
  };
  const float big = std::numeric_limits<float>::max();
  const std::vector<Case> cases = {
      {"set below the range",
       [] {
         LimitedFloat f(3, 1, 10);
         f.setCurrent(-4);
         return f;
       },
       1, 1, 10},
      {"set above the range",
       [] {
         LimitedFloat f(3, 1, 10);
         f.setCurrent(12);
         return f;
       },
       10, 1, 10},
      {"set inside",
       [] {
         LimitedFloat f(3, 1, 10);
         f.setCurrent(7.5f);
         return f;
       },
       7.5f, 1, 10},
      {"a sum past the top", [] { return LimitedFloat(9, 1, 10) + 4; }, 10, 1, 10},
      {"a difference past the bottom", [] { return LimitedFloat(2, 1, 10) - 4; }, 1, 1, 10},
      {"a sum inside", [] { return LimitedFloat(2, 1, 10) + 0.25f; }, 2.25f, 1, 10},
      // The range is stored as given: a start outside it stays until the value is next set.
      {"built outside its range", [] { return LimitedFloat(20, 1, 10); }, 20, 1, 10},
      {"a maximum below the minimum",
       [] {
         LimitedFloat f(3, 1, 10);
         f.setMax(-5);
         return f;
       },
       3, 1, 1},
      {"a minimum set unchecked",
       [] {
         LimitedFloat f(3, 1, 10);
         f.setMin(12);
         return f;
       },
       3, 12, 10},
      {"a start value alone", [] { return LimitedFloat(4) + 1e6f; }, 4 + 1e6f, -big, big},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LimitedFloat f = c.make();
    EXPECT_FLOAT_EQ(f.current(), c.current);
    EXPECT_FLOAT_EQ(f.min(), c.min);
    EXPECT_FLOAT_EQ(f.max(), c.max);
  }
}

// One frame's value of a binding: the mouse axis (wheel −100, X and Y +100) when it moved, else
// the held key.
TEST(CameraControl, ValueReadsTheMouseAxisFirstThenTheKey) {
  struct Case {
    const char* what;
    CameraControl control;
    const char* axis;
    float axisValue;
    bool holdKey;
    float expected;
  };
  const std::vector<Case> cases = {
      {"wheel one notch away",
       {TargetEnum::Distance, MouseCodeEnum::ScrollWheel, 2},
       "Mouse ScrollWheel",
       0.1f,
       false,
       kFrame * 0.1f * 2 * -100},
      {"mouse x",
       {TargetEnum::PanX, MouseCodeEnum::X, 0.5f},
       "Mouse X",
       0.3f,
       false,
       kFrame * 0.3f * 0.5f * 100},
      {"mouse y", {TargetEnum::PanY, MouseCodeEnum::Y, 1}, "Mouse Y", -0.2f, false, kFrame * -0.2f * 100},
      {"held key", {TargetEnum::PanX, "left", -1}, nullptr, 0, true, -kFrame},
      {"key released", {TargetEnum::PanX, "left", -1}, nullptr, 0, false, 0},
      {"still wheel falls to the key",
       {TargetEnum::Height, "left", MouseCodeEnum::ScrollWheel, 3},
       nullptr,
       0,
       true,
       3 * kFrame},
      {"moving wheel wins over the key",
       {TargetEnum::Height, "left", MouseCodeEnum::ScrollWheel, 3},
       "Mouse ScrollWheel",
       -0.1f,
       true,
       kFrame * -0.1f * 3 * -100},
      {"no key bound", {TargetEnum::Height, MouseCodeEnum::None, 3}, nullptr, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::World world;
    auto& in = world.input().scripted();
    if (c.axis) in.setAxis(c.axis, c.axisValue);
    if (c.holdKey) in.pressKey("left");
    world.frame(kFrame);
    EXPECT_NEAR(c.control.Value(world), c.expected, 1e-6f);
    EXPECT_EQ(c.control.IsPressed(world), c.holdKey && !c.control.keyCode.empty());
  }
}

// A rig with the default bindings and nothing to follow: only its values move.
struct DefaultRig {
  platform::World world;
  SmoothCameraAdvanced* rig = nullptr;
  DefaultRig() {
    rig = &world.createObject("Rig").addComponent<SmoothCameraAdvanced>();
    rig->Reset();
    world.frame(kFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
};

TEST(SmoothCameraAdvanced, ResetGivesTheDefaultBindingsInOrder) {
  DefaultRig r;
  const std::vector<CameraControl> expected = {{TargetEnum::Distance, MouseCodeEnum::ScrollWheel, 2},
                                               {TargetEnum::Height, MouseCodeEnum::ScrollWheel, 1},
                                               {TargetEnum::PanY, MouseCodeEnum::ScrollWheel, 0.5f},
                                               {TargetEnum::PanX, "left", -1},
                                               {TargetEnum::PanX, "right", 1}};
  EXPECT_EQ(r.rig->controls, expected);
}

// The three wheel bindings move together, each by its own step, and each stops at its own end.
TEST(SmoothCameraAdvanced, TheWheelMovesDistanceHeightAndLookHeightEachWithinItsRange) {
  DefaultRig r;
  r.rig->distance = LimitedFloat(3, 1, 10);
  r.rig->height = LimitedFloat(3, 1, 5);
  r.rig->panY = LimitedFloat(1, 0, 2);
  auto& in = r.world.input().scripted();

  in.setAxis("Mouse ScrollWheel", -0.1f, true);  // one notch toward the player: out and up
  r.frames(1);
  const float notch = kFrame * 0.1f * 100;
  EXPECT_NEAR(r.rig->distance.current(), 3 + 2 * notch, 1e-5f);
  EXPECT_NEAR(r.rig->height.current(), 3 + 1 * notch, 1e-5f);
  EXPECT_NEAR(r.rig->panY.current(), 1 + 0.5f * notch, 1e-5f);
  r.frames(1);  // the wheel has stopped: nothing moves
  EXPECT_NEAR(r.rig->distance.current(), 3 + 2 * notch, 1e-5f);

  in.setAxis("Mouse ScrollWheel", -1);  // far past every top
  r.frames(120);
  EXPECT_FLOAT_EQ(r.rig->distance.current(), 10);
  EXPECT_FLOAT_EQ(r.rig->height.current(), 5);
  EXPECT_FLOAT_EQ(r.rig->panY.current(), 2);
  in.setAxis("Mouse ScrollWheel", 1);  // and past every bottom
  r.frames(120);
  EXPECT_FLOAT_EQ(r.rig->distance.current(), 1);
  EXPECT_FLOAT_EQ(r.rig->height.current(), 1);
  EXPECT_FLOAT_EQ(r.rig->panY.current(), 0);
  EXPECT_FLOAT_EQ(r.rig->panX.current(), 0) << "the wheel has no sideways binding";
}

TEST(SmoothCameraAdvanced, BothArrowKeysHeldCancelAndOneAloneSlidesThePan) {
  DefaultRig r;
  auto& in = r.world.input().scripted();
  in.pressKey("left");
  in.pressKey("right");
  r.frames(30);
  EXPECT_FLOAT_EQ(r.rig->panX.current(), 0);
  in.releaseKey("right");
  r.frames(30);
  EXPECT_NEAR(r.rig->panX.current(), -30 * kFrame, 1e-5f);
  r.frames(60);
  EXPECT_FLOAT_EQ(r.rig->panX.current(), -1) << "held on, the pan stops at its end";
}

}  // namespace
