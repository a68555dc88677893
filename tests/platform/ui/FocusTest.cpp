// Menus without a pointer: the arrow keys move a focus among the buttons, Enter presses it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "UiTestSupport.h"
#include "platform/ui/Navigation.h"

using namespace uitest;

namespace {

// A grid of buttons (canvas units from the screen's centre, 1 pixel each at 1280 × 720):
//    A (-300, 100)   B (0, 100)   C (300, 100)
//    D (-300,-100)   E (0,-100)   F (300,-100)
//        G (-200,-250)
struct Focus : UiFixture {
  std::map<std::string, SceneObject*> grid;
  std::map<std::string, int> clicks;
  Focus() {
    const std::pair<const char*, Vec2> at[] = {{"A", {-300, 100}},  {"B", {0, 100}},  {"C", {300, 100}},
                                               {"D", {-300, -100}}, {"E", {0, -100}}, {"F", {300, -100}},
                                               {"G", {-200, -250}}};
    for (auto [name, pos] : at) {
      SceneObject& b = button(name, pos, {120, 60});
      grid[name] = &b;
      b.getComponent<Button>()->addListener([this, n = std::string(name)] { ++clicks[n]; });
    }
    frame();
  }
  UiSystem& ui() { return world.ui(); }
  void tap(const std::string& key) {
    input().pressKey(key);
    input().releaseKey(key);
    frame();
    frame();
  }
  std::string focusName() {
    SceneObject* f = ui().focused();
    return f ? f->name() : "none";
  }
  /// Shows the focus on `name`.
  void focusOn(const std::string& name) {
    ui().setFocus(grid[name]);
    if (!ui().focusShown()) tap("down");
    ASSERT_EQ(focusName(), name);
    ASSERT_TRUE(ui().focusShown());
  }
};

TEST_F(Focus, FirstPressOnlyShowsTheFocusOnTheTopLeftButton) {
  EXPECT_EQ(ui().focused(), nullptr);
  EXPECT_FALSE(ui().focusShown());
  tap("right");
  EXPECT_EQ(focusName(), "A");  // not moved on to B
  EXPECT_TRUE(ui().focusShown());
  EXPECT_EQ(grid["A"]->getComponent<Button>()->state(), ButtonState::Highlighted);
  tap("right");
  EXPECT_EQ(focusName(), "B");
  EXPECT_EQ(grid["A"]->getComponent<Button>()->state(), ButtonState::Normal);
  EXPECT_EQ(grid["B"]->getComponent<Button>()->state(), ButtonState::Highlighted);
}

TEST_F(Focus, ArrowsMoveToTheSpatialNeighbour) {
  struct Case {
    const char* from;
    const char* key;
    const char* to;
  } cases[] = {
      {"A", "right", "B"},
      {"B", "right", "C"},
      {"C", "left", "B"},
      {"A", "down", "D"},
      {"E", "up", "B"},
      {"E", "down", "G"},
      {"G", "up", "D"},
      {"D", "right", "E"},  // straight ahead wins over the nearer G
                            // off to the side
      {"C", "right", "C"},  // nothing that way: the focus stays
      {"B", "up", "B"},
      {"A", "left", "A"},
      {"F", "down", "F"},  // G lies too far to the side to count as
                           // below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.key);
    focusOn(c.from);
    tap(c.key);
    EXPECT_EQ(focusName(), c.to);
    EXPECT_TRUE(ui().focusShown());
  }
}

TEST_F(Focus, ButtonsThatCannotBePressedOrAreOffScreenAreSkipped) {
  grid["B"]->getComponent<Button>()->interactable = false;
  grid["E"]->getComponent<Button>()->navigable = false;
  button("Far", {900, 100}, {120, 60});  // right of C, off the screen
  frame();
  focusOn("A");
  tap("right");
  EXPECT_EQ(focusName(), "C");
  tap("right");
  EXPECT_EQ(focusName(), "C");
  focusOn("F");
  tap("left");
  EXPECT_EQ(focusName(), "D");
}

TEST_F(Focus, SelectClicksTheFocusedButtonOnceWithAPressedLook) {
  tap("return");  // the first press only shows the focus: nothing is clicked unseen
  EXPECT_EQ(focusName(), "A");
  EXPECT_TRUE(clicks.empty());
  tap("right");
  input().pressKey("return");
  input().releaseKey("return");
  frame();
  EXPECT_EQ(clicks["B"], 1);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(grid["B"]->getComponent<Button>()->state(), ButtonState::Pressed);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(clicks["B"], 1);
  EXPECT_EQ(grid["B"]->getComponent<Button>()->state(), ButtonState::Highlighted);
}

TEST_F(Focus, ACoveringDialogKeepsTheFocusToItsOwnButtons) {
  focusOn("B");
  SceneObject& dim = widget("Dim", {0, 0}, {1280, 720});  // a raycast image over the whole menu
  SceneObject& yes = button("Yes", {-80, 0}, {120, 60}, &dim);
  button("No", {100, -20}, {120, 60}, &dim);
  frame();
  EXPECT_EQ(ui().focused(), nullptr);  // B is covered
  EXPECT_FALSE(ui().focusShown());
  tap("up");
  EXPECT_EQ(focusName(), "Yes");  // the dialog's button nearest to where the focus was
  tap("right");
  EXPECT_EQ(focusName(), "No");
  for (const char* key : {"up", "down", "right"}) {
    tap(key);
    EXPECT_EQ(focusName(), "No") << key;
  }
  EXPECT_EQ(ui().focusable(*grid["B"]), false);
  EXPECT_EQ(ui().focusable(yes), true);
  dim.setActive(false);
  frame();
  tap("left");
  EXPECT_EQ(focusName(), "E");  // back in the menu, nearest to where No was
}

TEST_F(Focus, AHiddenOrDestroyedFocusIsReplacedOnTheNextPress) {
  focusOn("B");
  grid["B"]->setActive(false);
  frame();
  EXPECT_EQ(ui().focused(), nullptr);
  EXPECT_FALSE(ui().focusShown());
  tap("left");
  EXPECT_EQ(focusName(), "E");  // nearest to B, and not moved on to the left
  world.destroy(*grid["E"]);
  frame();
  EXPECT_EQ(ui().focused(), nullptr);
  tap("return");
  EXPECT_EQ(focusName(), "G");  // nearest to where E was
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Focus, TheMouseHidesTheFocusAndTheNextPressShowsItAgain) {
  focusOn("E");
  input().mouseMove({20, 20});
  frame();
  EXPECT_FALSE(ui().focusShown());
  EXPECT_EQ(focusName(), "E");
  EXPECT_EQ(grid["E"]->getComponent<Button>()->state(), ButtonState::Normal);
  // Hover still works while the focus hides.
  input().mouseMove({640, 260});  // over E
  frame();
  EXPECT_EQ(grid["E"]->getComponent<Button>()->state(), ButtonState::Highlighted);
  tap("up");
  EXPECT_TRUE(ui().focusShown());
  EXPECT_EQ(focusName(), "E");
  frame();  // a still mouse leaves it shown
  EXPECT_TRUE(ui().focusShown());
  // A finger hides it as well.
  input().touchDown(1, {10, 700});
  input().touchUp(1);
  frame();
  EXPECT_FALSE(ui().focusShown());
}

}  // namespace

// An explicit neighbour wins over the nearest widget that way, while it can take the focus.
TEST_F(Focus, AnExplicitNeighbourWinsWhileItCanTakeTheFocus) {
  auto& nav = grid["A"]->addComponent<platform::ui::Navigation>();
  nav.selectOnDown = platform::ObjectRef(grid["F"]);
  focusOn("A");
  tap("down");
  EXPECT_EQ(focusName(), "F");
  focusOn("A");
  tap("right");
  EXPECT_EQ(focusName(), "B") << "no neighbour that way: the nearest";
  grid["F"]->setActive(false);
  focusOn("A");
  tap("down");
  EXPECT_EQ(focusName(), "D") << "a hidden neighbour leaves the move to the nearest";
}
