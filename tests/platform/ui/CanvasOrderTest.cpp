// Which canvases draw, and in what order: by sort order, then scene order (wherever in the
// hierarchy a canvas sits and whenever it woke), leaving out inactive, disabled, destroyed and
// nested ones (a canvas inside another is part of it).

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace platform::ui {
namespace {

TEST(CanvasOrder, SortOrderThenSceneOrderWithoutHiddenNestedOrDestroyedOnes) {
  World world;
  SceneObject& a = world.createObject("A");
  SceneObject& holder = world.createObject("Holder");
  SceneObject& b = world.createObject("B", &holder.transform());  // below a plain object
  SceneObject& c = world.createObject("C");
  Canvas& ca = a.addComponent<Canvas>();
  Canvas& cc = c.addComponent<Canvas>();  // woke before B's
  Canvas& cb = b.addComponent<Canvas>();
  auto order = [&] { return UiLayout::canvasesInDrawOrder(world); };
  EXPECT_EQ(order(), (std::vector<Canvas*>{&ca, &cb, &cc}));

  // Moved first in the scene, C draws first; a higher sort order draws over all.
  c.transform().setSiblingIndex(0);
  EXPECT_EQ(order(), (std::vector<Canvas*>{&cc, &ca, &cb}));
  ca.sortOrder = 5;
  EXPECT_EQ(order(), (std::vector<Canvas*>{&cc, &cb, &ca}));

  // Inside A's canvas, D is part of it; hidden or switched off, a canvas (with what it holds)
  // is not drawn; destroyed, it is gone.
  SceneObject& d = world.createObject("D", &a.transform());
  d.addComponent<Canvas>().sortOrder = -9;
  EXPECT_EQ(order(), (std::vector<Canvas*>{&cc, &cb, &ca}));
  ca.setEnabled(false);
  EXPECT_EQ(order(), (std::vector<Canvas*>{&cc, &cb}));
  ca.setEnabled(true);
  holder.setActive(false);
  EXPECT_EQ(order(), (std::vector<Canvas*>{&cc, &ca}));
  world.destroyImmediate(c);
  EXPECT_EQ(order(), (std::vector<Canvas*>{&ca}));
}

}  // namespace
}  // namespace platform::ui
