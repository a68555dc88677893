#include <gtest/gtest.h>

#include "game/presentation/FadeSheet.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

using game::presentation::FadeSheet;
using platform::SceneObject;
using platform::World;

// Shown: its own colour, clear after `duration`; flashed (hidden and shown again at once, as
// the level's story does): from its colour again, even when the fade had not ended.
TEST(FadeSheet, FadesOutEachTimeItIsShown) {
  World world;
  SceneObject& sheet = world.createObject("Sheet");
  sheet.setActive(false);  // set up as a scene file would, before it wakes
  auto& image = sheet.addComponent<platform::ui::Image>();
  image.color = {1, 1, 1, 0.8f};
  sheet.addComponent<FadeSheet>().duration = 0.5f;
  sheet.setActive(true);

  for (int i = 0; i < 5; ++i) world.frame(0.05f);  // half way
  EXPECT_NEAR(image.color.a, 0.4f, 1e-4);
  EXPECT_EQ(image.color.r, 1);
  sheet.setActive(false);
  sheet.setActive(true);
  EXPECT_NEAR(image.color.a, 0.8f, 1e-6);
  for (int i = 0; i < 12; ++i) world.frame(0.05f);
  EXPECT_EQ(image.color.a, 0);
  sheet.setActive(false);
  sheet.setActive(true);
  world.frame(0.05f);
  EXPECT_NEAR(image.color.a, 0.72f, 1e-4);
}
