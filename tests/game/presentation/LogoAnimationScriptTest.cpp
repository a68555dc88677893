// The title logo: the slide in and the slide out round again, and what the blink and fill
// effects leave behind (the logo shown, fully drawn, counters back at 0).
#include <gtest/gtest.h>

#include <cmath>

#include "game/presentation/LogoAnimationScript.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

using game::presentation::LogoAnimationScript;
using platform::SceneObject;
using platform::World;
using platform::ui::FillMethod;
using platform::ui::Image;

namespace {

struct Logo : ::testing::Test {
  World world;
  SceneObject& holder = world.createObject("Title");
  SceneObject& logo = world.createObject("Logo", &holder.transform());
  Image& image = logo.addComponent<Image>();
  LogoAnimationScript& script = holder.addComponent<LogoAnimationScript>();

  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) world.frame(1.0f / 60);
  }
  float x() const { return logo.transform().localPosition().x; }
  // The effects on their own: the logo is handed over after the start, so no slide in
  // (and no random draw after it) runs beside them.
  void withoutSlideIn() {
    run(1.0f / 60);
    script.text = &logo;
  }
};

TEST_F(Logo, SlidesInFromTheRightInThreeSecondsLinearly) {
  script.text = &logo;
  logo.transform().setLocalPosition({10, 20, 0});
  run(1.0f / 60);
  EXPECT_NEAR(x(), 457, 8);
  EXPECT_FLOAT_EQ(logo.transform().localPosition().y, 0);
  run(1.5f);
  EXPECT_NEAR(x(), 228.5f, 8);
  run(1.5f);
  EXPECT_NEAR(x(), 0, 0.01f);
}

TEST_F(Logo, SlideOutWaitsTwoSecondsThenComesBackFromTheRight) {
  withoutSlideIn();
  script.MoveOut();
  run(1.9f);
  EXPECT_NEAR(x(), 0, 0.01f);
  run(3.2f);  // out at 5 s; the slide in jumps it right and waits 1 s
  EXPECT_NEAR(x(), 457, 0.01f);
  run(1.0f);
  EXPECT_NEAR(x(), 457 - 457 * 0.1f / 3, 3);  // moving again since 6 s
  run(2.95f);
  EXPECT_NEAR(x(), 0, 0.01f);
}

TEST_F(Logo, BlinkHidesThreeTimesAndEndsShown) {
  withoutSlideIn();
  script.startSequence(script.Blink(2));
  // Hidden at 2.0-2.3, 2.6-2.9 and 3.2-3.5 s.
  const struct {
    float at;
    bool shown;
  } checks[] = {{1.9f, true},  {2.15f, false}, {2.45f, true}, {2.75f, false},
                {3.05f, true}, {3.35f, false}, {3.6f, true}};
  float now = 0;
  for (const auto& c : checks) {
    run(c.at - now);
    now = c.at;
    EXPECT_EQ(logo.activeSelf(), c.shown) << c.at;
  }
  EXPECT_EQ(script.blinkCount, 0);
}

TEST_F(Logo, FillDrawsFourTimesAndLeavesTheLogoFull) {
  image.fillMethod = FillMethod::Horizontal;
  image.fillOrigin = 0;
  withoutSlideIn();
  script.startSequence(script.Fill(2, true));
  run(2.3f);
  EXPECT_FLOAT_EQ(image.fillAmount, 0);
  run(0.25f);  // the first step at 2.5 s
  EXPECT_NEAR(image.fillAmount, 0.1f, 1e-5f);
  EXPECT_EQ(image.fillMethod, FillMethod::Horizontal);  // the first fill keeps the scene's method
  // Full after ten steps (0.075 s waits end on whole frames), then the first refill, from the top.
  run(1.0f);
  EXPECT_EQ(image.fillMethod, FillMethod::Vertical);
  EXPECT_EQ(image.fillOrigin, 1);
  EXPECT_EQ(script.fillCount, 1);
  run(3.0f);  // the three refills have ended; the next effect is still in its 2 s of stillness
  EXPECT_FLOAT_EQ(image.fillAmount, 1);
  EXPECT_EQ(image.fillOrigin, 1);  // 1, 0, 1
  EXPECT_EQ(script.fillCount, 0);
}

}  // namespace
