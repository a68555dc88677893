/*
 * Finds fields of two widget components by name in the type registry, then writes them through
 * their FieldInfo and checks the members themselves.
 */
#include <gtest/gtest.h>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;
using namespace platform::ui;

namespace {

// Scenario steps and scene files reach the widgets' fields by name.
TEST(UiFields, TextAndFillAmountAreSettableByName) {
  World world;
  SceneObject& o = world.createObject("Label");
  auto& text = o.addComponent<Text>();
  auto& img = o.addComponent<Image>();
  const FieldInfo* t = Registry::instance().find("Text")->findField("text");
  const FieldInfo* f = Registry::instance().find("Image")->findField("fillAmount");
  const FieldInfo* m = Registry::instance().find("Image")->findField("fillMethod");
  // Stops the test when a field is not found, as every pointer is dereferenced below.
  ASSERT_TRUE(t && f && m);
  EXPECT_TRUE(t->set(text, Value(std::string("Level 3"))));
  EXPECT_EQ(text.text, "Level 3");
  EXPECT_TRUE(f->set(img, Value(0.25f)));
  EXPECT_FLOAT_EQ(img.fillAmount, 0.25f);
  // An enum field is set from a plain int.
  EXPECT_TRUE(m->set(img, Value(2)));
  EXPECT_EQ(img.fillMethod, FillMethod::Radial360);
  // A refused value returns false and changes nothing: get still holds 2, as an int.
  EXPECT_FALSE(m->set(img, Value(7)));
  EXPECT_EQ(std::get<int>(m->get(img)), 2);
}

}  // namespace
