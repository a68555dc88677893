// The built-in clips: gated by a boolean parameter or by Play/Stop, reached by message by name,
// and the rest pose put back when a clip stops.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace platform::anim {
namespace {

constexpr float kFrame = 1.0f / 60;

// Steps whole frames until their sum reaches `seconds`: 0.25 s is 15 frames, or one more when
// float rounding leaves the sum just short.
void run(World& w, float seconds) {
  for (float t = 0; t < seconds; t += kFrame) w.frame(kFrame);
}

TEST(Animator, ACheckpointPulsesOnlyWhileItsParameterIsTrueAndThenRestsAtItsOwnScale) {
  World w;
  SceneObject& cp = w.createObject("CheckPoint1");
  // A scale other than 1 tells a pulse around the object's own scale from one around a unit scale.
  // With amplitude 0.2 the peak is 2 * (1 + 0.2) = 2.4.
  cp.transform().setLocalScale({2, 2, 2});
  Animator& a = cp.addComponent<Animator>();
  a.parameter = "canAnimate";
  a.amplitude = 0.2f;
  run(w, 0.5f);
  EXPECT_FLOAT_EQ(cp.transform().localScale().x, 2);
  sendMessage(cp, "SetBoolTrue", std::string("canAnimate"));
  EXPECT_TRUE(a.getBool("canAnimate"));
  float widest = 0;
  for (int i = 0; i < 90; ++i) {
    w.frame(kFrame);
    widest = std::max(widest, cp.transform().localScale().x);
  }
  EXPECT_NEAR(widest, 2.4f, 0.02f);
  sendMessage(cp, "SetBoolFalse", std::string("canAnimate"));
  w.frame(kFrame);
  EXPECT_FLOAT_EQ(cp.transform().localScale().x, 2);
}

TEST(Animator, AFigureWalksFromPlaySwingingItsLegsAgainstEachOtherUntilStop) {
  World w;
  SceneObject& bride = w.createObject("Bride");
  SceneObject& left = w.createObject("Leg L", &bride.transform());
  SceneObject& right = w.createObject("Leg R", &bride.transform());
  Animator& a = bride.addComponent<Animator>();
  a.clip = "Walk";
  a.amplitude = 30;
  a.speed = 1;
  run(w, 0.3f);
  EXPECT_FALSE(a.playing());
  EXPECT_NEAR(left.transform().localEulerAngles().x, 0, 1e-3);
  sendMessage(bride, "Play");
  run(w, 0.25f);  // a quarter of a cycle: the legs are furthest apart
  // Stop must take back only the walk's own offset: x stays at 1.3 while y returns to 0.
  bride.transform().setLocalPosition(bride.transform().localPosition() +
                                     platform::Vec3{1.3f, 0, 0});  // a tween
  float l = left.transform().localEulerAngles().x, r = right.transform().localEulerAngles().x;
  // Brings a reading above 180 to its negative equal, so 330 compares as -30.
  auto signedAngle = [](float deg) { return deg > 180 ? deg - 360 : deg; };
  EXPECT_NEAR(signedAngle(l), 30, 2);
  EXPECT_NEAR(signedAngle(r), -30, 2);
  // No frame runs after this, so the pose must be back by the time the message returns.
  sendMessage(bride, "Stop");
  EXPECT_NEAR(signedAngle(left.transform().localEulerAngles().x), 0, 1e-3);
  EXPECT_NEAR(bride.transform().localPosition().y, 0, 1e-6);
  EXPECT_NEAR(bride.transform().localPosition().x, 1.3f, 1e-6) << "the walk keeps the way it was moved";
}

TEST(Animator, AFadeFollowsItsParameterAtItsRate) {
  World w;
  SceneObject& bg = w.createObject("SceneBg");
  auto& picture = bg.addComponent<ui::Image>();
  Animator& a = bg.addComponent<Animator>();
  a.clip = "Fade";
  a.parameter = "FadeOut";
  a.speed = 2;  // half a second a fade
  a.SetBoolTrue("FadeOut");
  // Alpha falls by speed * time: 1 - 2 * 0.25 = 0.5. The next 0.4 s would take it to -0.3, so the
  // exact 0 shows that it stops at the end; the way back, 2 * 0.6 = 1.2, stops at 1.
  run(w, 0.25f);
  EXPECT_NEAR(picture.color.a, 0.5f, 0.03f);
  run(w, 0.4f);
  EXPECT_FLOAT_EQ(picture.color.a, 0);
  a.SetBoolFalse("FadeOut");
  run(w, 0.6f);
  EXPECT_FLOAT_EQ(picture.color.a, 1);
}

TEST(Animator, AnUnknownClipIsRefusedByName) {
  const TypeInfo* info = Registry::instance().find("Animator");
  ASSERT_TRUE(info);
  Animator a;
  a.clip = "Dance";
  // The answer is the problem as text, empty when there is none.
  EXPECT_NE(info->check(a).find("no clip \"Dance\""), std::string::npos);
  a.clip = "Walk";
  EXPECT_EQ(info->check(a), "");
}

}  // namespace
}  // namespace platform::anim
