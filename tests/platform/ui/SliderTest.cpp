// The slider: a pointer sets it across its rectangle, the focused slider steps with the keys.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "platform/core/Registry.h"
#include "platform/ui/Slider.h"

using namespace uitest;

namespace {

struct SliderTestReceiver : Component {
  int changes = 0;
  void Changed() { ++changes; }
};
LIMO_COMPONENT(SliderTestReceiver) { type.op("Changed", &SliderTestReceiver::Changed); }

// A 400 × 40 slider in the middle of the screen (x 440 … 840 pixels) from 0 to 10, with a fill
// image and a handle, and a button above it.
struct SliderFixture : UiFixture {
  SceneObject& bar = widget("Volume", {0, 0}, {400, 40});
  SceneObject& fillObject = widget("Fill", {0, 0}, {400, 40}, &bar);
  SceneObject& handleObject = widget("Handle", {0, 0}, {20, 40}, &bar);
  SceneObject& above = button("Above", {0, 150}, {120, 60});
  Slider& slider = bar.addComponent<Slider>();
  std::vector<float> heard;
  SliderFixture() {
    slider.maxValue = 10;
    slider.fill = &fillObject;
    slider.handle = &handleObject;
    slider.addListener([this](float v) { heard.push_back(v); });
    frame();
  }
  void tap(const std::string& key) {
    input().pressKey(key);
    input().releaseKey(key);
    frame();
    frame();
  }
};

TEST_F(SliderFixture, APointerSetsTheValueAcrossTheSliderClampedToItsEnds) {
  input().touchDown(1, {540, 360});  // on the fill image, a child: the slider takes it
  frame();
  EXPECT_FLOAT_EQ(slider.value, 2.5f);
  input().touchMove(1, {1000, 400});  // dragged past the right end, off the slider
  frame();
  EXPECT_FLOAT_EQ(slider.value, 10);
  input().touchMove(1, {100, 360});
  frame();
  EXPECT_FLOAT_EQ(slider.value, 0);
  input().touchUp(1, {740, 360});
  frame();
  EXPECT_FLOAT_EQ(slider.value, 7.5f);
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 10, 0, 7.5f}));
  // The look follows: fill amount and the handle's anchors.
  EXPECT_FLOAT_EQ(fillObject.getComponent<Image>()->fillAmount, 0.75f);
  EXPECT_FLOAT_EQ(handleObject.getComponent<RectTransform>()->anchorMin.x, 0.75f);
  EXPECT_FLOAT_EQ(handleObject.getComponent<RectTransform>()->anchorMax.x, 0.75f);

  slider.value = 5;  // written straight into the field, by a scenario say: shows after the frame
  frame();
  EXPECT_FLOAT_EQ(fillObject.getComponent<Image>()->fillAmount, 0.5f);

  input().touchMove(1, {540, 360});  // a lifted pointer sets nothing
  frame();
  slider.interactable = false;
  input().touchDown(2, {540, 360});
  frame();
  EXPECT_FLOAT_EQ(slider.value, 5);
}

TEST_F(SliderFixture, WholeNumbersRoundAndSetValueClamps) {
  slider.wholeNumbers = true;
  input().touchDown(1, {550, 360});  // 2.75
  frame();
  EXPECT_FLOAT_EQ(slider.value, 3);
  struct Case {
    float set, want;
  } cases[] = {{4.4f, 4}, {-3, 0}, {12, 10}, {9.6f, 10}};
  for (Case c : cases) {
    slider.setValue(c.set);
    EXPECT_FLOAT_EQ(slider.value, c.want) << c.set;
  }
  // Ends that are not whole themselves: rounding stays inside them.
  slider.minValue = 0.5f;
  slider.maxValue = 3.5f;
  slider.setValue(3.5f);
  EXPECT_FLOAT_EQ(slider.value, 3);
  slider.setValue(0);
  EXPECT_FLOAT_EQ(slider.value, 1);
}

TEST_F(SliderFixture, BoundCallsAndListenersRunOnlyOnAChange) {
  auto& receiver = world.createObject("Receiver").addComponent<SliderTestReceiver>();
  BoundCall call;
  call.target = receiver.object().ref();
  call.op = "Changed";
  slider.onValueChanged.push_back(call);
  slider.setValue(4);
  slider.setValue(4);
  slider.setValue(std::nanf(""));
  EXPECT_EQ(receiver.changes, 1);
  EXPECT_EQ(heard, (std::vector<float>{4}));
}

TEST_F(SliderFixture, AFocusedSliderStepsWithLeftAndRightAndUpMovesOn) {
  world.ui().setFocus(&bar);
  tap("right");  // shows the focus only
  EXPECT_EQ(world.ui().focused(), &bar);
  EXPECT_FLOAT_EQ(slider.value, 0);
  tap("right");
  tap("right");
  EXPECT_FLOAT_EQ(slider.value, 2);  // a tenth of the range per step
  tap("left");
  EXPECT_FLOAT_EQ(slider.value, 1);
  tap("return");  // select leaves a slider alone
  EXPECT_FLOAT_EQ(slider.value, 1);
  EXPECT_EQ(world.ui().focused(), &bar);
  slider.step = 2.5f;
  tap("right");
  EXPECT_FLOAT_EQ(slider.value, 3.5f);
  tap("up");
  EXPECT_EQ(world.ui().focused(), &above);
  EXPECT_FLOAT_EQ(slider.value, 3.5f);
  tap("down");
  EXPECT_EQ(world.ui().focused(), &bar);
}

TEST(SliderFields, SceneFilesReachEveryField) {
  const TypeInfo* t = Registry::instance().find("Slider");
  ASSERT_TRUE(t);
  for (const char* f : {"minValue", "maxValue", "value", "wholeNumbers", "step", "fill", "handle",
                        "interactable", "navigable", "onValueChanged"})
    EXPECT_TRUE(t->findField(f)) << f;
}

}  // namespace
