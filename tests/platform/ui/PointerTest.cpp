/*
 * Feeds touches, mouse input and direct pointer calls into a UI of overlapping widgets and checks
 * who receives them. Input goes through input() and takes effect in the next frame(), while
 * world.ui() calls act at once. The Pointer fixture covers clicks on two overlapping buttons, and
 * UiTrigger covers raw down, drag and up events on a widget without a button. Positions are screen
 * pixels, and (640, 360) is the centre.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

using namespace uitest;

namespace {

// A receiver for bound calls: counts calls by name.
struct UiTestReceiver : Component {
  int clicks = 0;
  void Clicked() { ++clicks; }
};
// Makes the method callable by name; the string must match the op set on a BoundCall.
LIMO_COMPONENT(UiTestReceiver) { type.op("Clicked", &UiTestReceiver::Clicked); }

struct Pointer : UiFixture {
  // Two buttons overlapping at the screen centre (640, 360 pixels at scale 1); Top is later.
  SceneObject& bottom = button("Bottom", {0, 0}, {200, 200});
  // Has to be created after bottom, as the later sibling draws on top and takes the touch. Top
  // spans x 590 to 790 and Bottom 540 to 740, so x = 640 hits both and x = 560 only Bottom.
  SceneObject& top = button("Top", {50, 0}, {200, 200});
  int bottomClicks = 0, topClicks = 0;
  Pointer() {
    bottom.getComponent<Button>()->addListener([this] { ++bottomClicks; });
    top.getComponent<Button>()->addListener([this] { ++topClicks; });
    frame();  // starts
  }
  void tap(Vec2 p) {
    // Down and up both arrive before one frame, so a tap shorter than a frame must still count as
    // a click.
    input().touchDown(1, p);
    input().touchUp(1);
    frame();
    frame();
  }
};

TEST_F(Pointer, GoesToTheTopMostWidget) {
  tap({640, 360});  // inside both
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(bottomClicks, 0);
  tap({560, 360});  // only the bottom one
  EXPECT_EQ(bottomClicks, 1);
  EXPECT_EQ(world.ui().widgetAt({640, 360}), &top);
  EXPECT_EQ(world.ui().widgetAt({10, 10}), nullptr);
}

TEST_F(Pointer, InactiveOrNonTargetWidgetsLetItThrough) {
  top.setActive(false);
  tap({640, 360});
  EXPECT_EQ(bottomClicks, 1);
  top.setActive(true);
  top.getComponent<Button>()->setEnabled(false);
  // Switching off the button alone would leave the image as a cover, as the Lock widget shows in
  // the next test.
  top.getComponent<Image>()->raycastTarget = false;
  tap({640, 360});
  EXPECT_EQ(bottomClicks, 2);
  EXPECT_EQ(topClicks, 0);
}

TEST_F(Pointer, ACoverWithoutHandlerSwallowsIt) {
  widget("Lock", {0, 0}, {300, 300});  // drawn last, no button
  tap({640, 360});
  EXPECT_EQ(bottomClicks + topClicks, 0);
  // A label inside a button passes its touches up to the button.
  SceneObject& label = world.createObject("Label", &top.transform());
  label.addComponent<Text>().text = "Go";
  // Far past the number of siblings, which simply puts it last.
  top.transform().setSiblingIndex(99);  // now drawn over the cover
  tap({700, 360});
  EXPECT_EQ(topClicks, 1);
}

TEST_F(Pointer, ClickNeedsDownAndUpOnTheSameButton) {
  input().touchDown(1, {640, 360});
  frame();
  // Top had the press but not the release, and Bottom the release but not the press, so neither
  // may click.
  input().touchMove(1, {560, 360});  // slides onto the bottom button only
  frame();
  input().touchUp(1);
  frame();
  EXPECT_EQ(topClicks + bottomClicks, 0);

  input().touchDown(2, {10, 10});  // down on nothing, up on a button
  frame();
  input().touchUp(2, {640, 360});
  frame();
  EXPECT_EQ(topClicks + bottomClicks, 0);

  input().touchDown(3, {640, 360});  // out and back in again still clicks
  frame();
  input().touchMove(3, {10, 10});
  frame();
  // Only the two ends of the touch decide: the trip to (10, 10) between them does not cancel the
  // click.
  input().touchUp(3, {645, 365});
  frame();
  EXPECT_EQ(topClicks, 1);
}

TEST_F(Pointer, ClickRunsBoundCallsOnceThenListeners) {
  SceneObject& receiver = world.createObject("Receiver");
  auto& r = receiver.addComponent<UiTestReceiver>();
  auto* b = top.getComponent<Button>();
  BoundCall call;
  call.target = receiver.ref();
  call.op = "Clicked";
  b->onClick.push_back(call);
  std::vector<std::string> order;
  // Drops the fixture's counting listener but not the bound call in onClick, which the check on
  // r.clicks relies on.
  b->removeAllListeners();
  // Reads r.clicks at the moment the listener runs: it is 1 only if the bound call has already
  // been made.
  b->addListener([&] { order.push_back(r.clicks == 1 ? "listener after call" : "listener first"); });
  tap({640, 360});
  EXPECT_EQ(r.clicks, 1);
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0], "listener after call");
}

TEST_F(Pointer, NonInteractableButtonIgnoresClicksAndStillCovers) {
  // Unlike a widget that is no raycast target, a button that is not interactable keeps the touch
  // from Bottom.
  top.getComponent<Button>()->interactable = false;
  tap({640, 360});
  EXPECT_EQ(topClicks, 0);
  EXPECT_EQ(bottomClicks, 0);
  top.getComponent<Button>()->interactable = true;
  tap({640, 360});
  EXPECT_EQ(topClicks, 1);
}

TEST_F(Pointer, MouseClicksLikeAFinger) {
  input().mouseMove({640, 360});
  input().mouseDown(0);
  frame();
  input().mouseUp(0);
  frame();
  EXPECT_EQ(topClicks, 1);
}

TEST_F(Pointer, StateSpritesFollowThePress) {
  auto* b = top.getComponent<Button>();
  auto* img = top.getComponent<Image>();
  img->sprite = {"sfx_on"};
  b->pressedSprite = {"sfx_pressed"};
  b->disabledSprite = {"sfx_grey"};
  input().touchDown(1, {640, 360});
  frame();
  EXPECT_EQ(b->state(), ButtonState::Pressed);
  EXPECT_EQ(img->shownSprite().name, "sfx_pressed");
  input().touchMove(1, {10, 10});  // off the button: no longer pressed
  frame();
  // The finger is still down here; the look depends on where it is as well as on the press.
  EXPECT_EQ(img->shownSprite().name, "sfx_on");
  input().touchUp(1);
  frame();
  // The game changes the picture; the button keeps it as its normal look.
  img->sprite = {"sfx_off"};
  b->interactable = false;
  frame();
  EXPECT_EQ(img->shownSprite().name, "sfx_grey");
  b->interactable = true;
  frame();
  // Shows the sprite set meanwhile, not the sfx_on from before the press, so the button must not
  // restore an old copy.
  EXPECT_EQ(img->shownSprite().name, "sfx_off");
}

TEST_F(Pointer, HeadlessClickHelper) {
  // The warning below is expected, so it is kept off the console. The setting is not tied to this
  // test, hence the reset at the end.
  setLogToStderr(false);
  LogCapture log;
  EXPECT_TRUE(world.ui().click(top));
  EXPECT_EQ(topClicks, 1);
  // The bottom button's centre lies under the top one: the tap goes there.
  EXPECT_FALSE(world.ui().click(bottom));
  // click() sends a real tap to the widget's centre and returns false if another widget got it,
  // but that other widget is still clicked.
  EXPECT_EQ(topClicks, 2);
  EXPECT_EQ(bottomClicks, 0);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "reached \"Canvas/Top\""));
  top.setActive(false);
  EXPECT_FALSE(world.ui().click(top));
  EXPECT_TRUE(world.ui().click(bottom));
  EXPECT_EQ(bottomClicks, 1);
  setLogToStderr(true);
}

struct UiTrigger : UiFixture {
  SceneObject& wheel = widget("Wheel", {0, 0}, {200, 200});
  SceneObject& other = button("Other", {300, 0}, {200, 200});
  // Uses wheel in its initialiser, so it must stay declared after it.
  EventTrigger& trigger = wheel.addComponent<EventTrigger>();
  std::vector<PointerEvent> events;
  int otherClicks = 0;
  UiTrigger() {
    for (auto t : {PointerEventType::PointerDown, PointerEventType::Drag, PointerEventType::PointerUp})
      trigger.addListener(t, [this](const PointerEvent& e) { events.push_back(e); });
    other.getComponent<Button>()->addListener([this] { ++otherClicks; });
    frame();
  }
};

TEST_F(UiTrigger, DragKeepsGoingToTheWidgetItStartedOn) {
  input().touchDown(7, {640, 360});
  frame();
  input().touchMove(7, {700, 380});
  frame();
  frame();                           // no movement: no drag
  input().touchMove(7, {940, 360});  // over the other button now
  frame();
  input().touchUp(7, {945, 360});
  frame();
  // Stops the test on a wrong count, since the checks below index into events. The release at x =
  // 945 adds no Drag of its own.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].type, PointerEventType::PointerDown);
  EXPECT_EQ(events[0].pointerId, 7);
  EXPECT_EQ(events[1].type, PointerEventType::Drag);
  EXPECT_EQ(events[1].position, (Vec2{700, 380}));
  EXPECT_EQ(events[1].delta, (Vec2{60, 20}));
  EXPECT_EQ(events[2].type, PointerEventType::Drag);
  // Measured from the last position, (700, 380), and not from the press.
  EXPECT_EQ(events[2].delta, (Vec2{240, -20}));
  EXPECT_EQ(events[3].type, PointerEventType::PointerUp);
  EXPECT_EQ(events[3].position, (Vec2{945, 360}));
  EXPECT_EQ(events[3].pressPosition, (Vec2{640, 360}));
  EXPECT_EQ(otherClicks, 0);  // the other button never had the pointer
}

TEST_F(UiTrigger, ListenersOfADestroyedOwnerAreDropped) {
  SceneObject& owner = world.createObject("Owner");
  auto& r = owner.addComponent<UiTestReceiver>();
  int calls = 0;
  trigger.addListener(
      PointerEventType::PointerDown, [&](const PointerEvent&) { ++calls; }, Ref<Component>(&r));
  world.ui().pointerDown(1, {640, 360});
  world.ui().pointerUp(1, {640, 360});
  EXPECT_EQ(calls, 1);
  world.destroy(owner);
  frame();
  world.ui().pointerDown(1, {640, 360});
  EXPECT_EQ(calls, 1);
  // Down, up and down again: one event for each pointer call, with none lost when the owner's
  // listener went.
  EXPECT_EQ(events.size(), 3u);  // the fixture's listeners still hear it
}

TEST_F(UiTrigger, LaterCanvasesDrawOverEarlierOnesBySortOrder) {
  SceneObject& overlay = world.createObject("Overlay");
  auto& c = overlay.addComponent<Canvas>();
  SceneObject& sheet = widget("Sheet", {0, 0}, {1280, 720}, &overlay);
  // Both canvases have the same sort order here, so the one later in the scene is on top.
  EXPECT_EQ(world.ui().widgetAt({640, 360}), &sheet);
  c.sortOrder = -1;  // now drawn before the first canvas
  EXPECT_EQ(world.ui().widgetAt({640, 360}), &wheel);
}

}  // namespace
