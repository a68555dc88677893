// The player's bindings: conflicts and swaps, what cannot be bound, the stored form, and the
// Input's actions and axes following a rebind at once.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/settings/MemorySettings.h"

namespace platform::input {
namespace {

TEST(BindingsTest, BindingAControlAnotherActionHoldsSwapsThem) {
  Bindings b;
  ASSERT_EQ(b.control("Camera", 0), "c");
  // "t" is slow motion's: slow motion takes the camera's old "c".
  auto clash = b.conflict("Camera", 0, "t");
  ASSERT_TRUE(clash);
  EXPECT_EQ(*clash, (Bindings::Slot{"Slow Motion", 0}));
  EXPECT_TRUE(b.bind("Camera", 0, "t"));
  EXPECT_EQ(b.control("Camera", 0), "t");
  EXPECT_EQ(b.control("Slow Motion", 0), "c");
  // Into an empty slot: the other action's slot is emptied.
  EXPECT_TRUE(b.bind("Camera", 1, "space"));
  EXPECT_EQ(b.control("Handbrake", 0), "");
  // Groups do not clash: the arrows steer and move through menus.
  EXPECT_FALSE(b.conflict("Menu Select", 1, "c"));
  EXPECT_FALSE(b.conflict("Steer Left", 1, "left"));
  // The back key clashes everywhere.
  auto back = b.conflict("Camera", 1, "backspace");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->action, "Menu Back");
}

TEST(BindingsTest, RefusesWhatASlotCannotTake) {
  Bindings b;
  struct Case {
    const char* action;
    int slot;
    const char* control;
  };
  for (Case c : {Case{"Pause", 0, "q"},         // Escape is fixed there
                 Case{"Camera", 0, "pad y"},    // a pad control in a key slot
                 Case{"Camera", 2, "q"},        // a key in a pad slot
                 Case{"Camera", 0, "f11"},      // the fullscreen key
                 Case{"Camera", 0, "no such"},  // not a control
                 Case{"Teleport", 0, "q"},      // not an action
                 Case{"Camera", 4, "q"}}) {     // not a slot
    std::string before = b.control(c.action, c.slot);
    EXPECT_FALSE(b.refusal(c.action, c.slot, c.control).empty()) << c.action << " " << c.control;
    EXPECT_FALSE(b.bind(c.action, c.slot, c.control)) << c.action << " " << c.control;
    EXPECT_EQ(b.control(c.action, c.slot), before);
  }
  EXPECT_FALSE(b.clear("Menu Back", 0));
  EXPECT_TRUE(b.clear("Menu Back", 1));
}

TEST(BindingsTest, ChangesAreStoredAtOnceAndReadBack) {
  settings::MemorySettings store;
  {
    Bindings b;
    b.attach(&store);
    EXPECT_FALSE(store.hasKey(Bindings::settingKey("Camera", 0)));  // defaults are not written
    b.bind("Camera", 0, "t");
    b.bind("Accelerate", 2, "pad a");  // takes the handbrake's pad button
    b.clear("Brake", 1);
    b.setSteeringSensitivity(42);
    EXPECT_EQ(b.steeringSensitivity(), Bindings::kMaxSensitivity);
  }
  EXPECT_EQ(store.getInt(Bindings::settingKey("Camera", 0), -1), keyCode(keyIndex("t")));
  EXPECT_EQ(store.getInt(Bindings::settingKey("Brake", 1), -1), 0);
  Bindings again;
  again.attach(&store);
  EXPECT_EQ(again.control("Camera", 0), "t");
  EXPECT_EQ(again.control("Slow Motion", 0), "c");
  EXPECT_EQ(again.control("Accelerate", 2), "pad a");
  EXPECT_EQ(again.control("Handbrake", 2), "pad rt");
  EXPECT_EQ(again.control("Brake", 1), "");
  EXPECT_EQ(again.steeringSensitivity(), Bindings::kMaxSensitivity);

  // A code that is no control, or a pad code in a key slot, keeps the default.
  store.setInt(Bindings::settingKey("Camera", 0), 9999);
  store.setInt(Bindings::settingKey("Handbrake", 0), keyCode(keyIndex("pad x")));
  Bindings damaged;
  damaged.attach(&store);
  EXPECT_EQ(damaged.control("Camera", 0), "c");
  EXPECT_EQ(damaged.control("Handbrake", 0), "space");

  again.resetToDefaults();
  Bindings reset;
  reset.attach(&store);
  EXPECT_EQ(reset.control("Camera", 0), "c");
  EXPECT_EQ(reset.control("Accelerate", 2), "pad rt");
  EXPECT_EQ(reset.steeringSensitivity(), Bindings::kDefaultSensitivity);
}

class InputBindingsTest : public ::testing::Test {
 protected:
  void frame(float dt = 1.0f / 60) { world_.frame(dt); }
  Input& input() { return world_.input(); }
  World world_;
};

TEST_F(InputBindingsTest, ActionsAndAxesFollowARebindAtOnce) {
  input().bindings().bind("Accelerate", 0, "i");
  input().scripted().pressKey("w");
  frame();
  EXPECT_EQ(input().getAxisRaw("Vertical"), 0) << "w no longer accelerates";
  input().scripted().pressKey("i");
  frame();
  EXPECT_EQ(input().getAxisRaw("Vertical"), 1);
  EXPECT_TRUE(input().getButtonDown("Accelerate"));
  EXPECT_EQ(input().keysDownThisFrame(), std::vector<std::string>{"i"});
  input().scripted().releaseKey("i");
  frame();
  EXPECT_TRUE(input().getButtonUp("Accelerate"));
  EXPECT_FALSE(input().getButton("Accelerate"));
}

TEST_F(InputBindingsTest, AnalogueControlsGiveTheirValueAndAreHeldFromHalfway) {
  input().scripted().pressKey("s");  // the brake key and a trigger together: the larger wins
  frame();
  for (float v : {0.3f, 0.8f}) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::KeyValue;
    ev.name = "pad rt";
    ev.value = v;
    struct Feed : InputBackend {
      InputEvent e;
      void poll(std::vector<InputEvent>& out) override { out.push_back(e); }
    } feed;
    feed.e = ev;
    input().setBackend(&feed);
    frame();
    input().setBackend(nullptr);
    EXPECT_NEAR(input().getKeyValue("pad rt"), v, 1e-6f);
    EXPECT_EQ(input().getButton("Accelerate"), v >= 0.5f);
  }
  // Digital brake −1 against the trigger's 0.8: the brake is larger.
  EXPECT_EQ(input().getAxisRaw("Vertical"), -1);
  input().scripted().releaseKey("s");
  frame();
  EXPECT_NEAR(input().getAxisRaw("Vertical"), 0.8f, 1e-6f);
}

TEST_F(InputBindingsTest, SteeringSensitivitySetsHowFastTheKeysTurn) {
  for (int sensitivity : {1, 3, 10}) {
    World w;
    w.input().bindings().setSteeringSensitivity(sensitivity);
    w.input().scripted().pressKey("d");
    w.frame(0.05f);
    EXPECT_NEAR(w.input().getAxis("Horizontal"), std::min(1.0f, 0.05f * float(sensitivity)), 1e-5f);
  }
}

TEST_F(InputBindingsTest, LabelsComeFromTheKeyboardLayoutWhenTheBackendKnowsIt) {
  EXPECT_EQ(input().keyLabel("w"), "W");
  EXPECT_EQ(input().keyLabel("pad rt"), "RT");
  struct Azerty : InputBackend {
    void poll(std::vector<InputEvent>&) override {}
    std::string keyLabel(int code) const override { return code == keyCode(keyIndex("w")) ? "Z" : ""; }
  } azerty;
  input().setBackend(&azerty);
  EXPECT_EQ(input().keyLabel("w"), "Z");
  EXPECT_EQ(input().keyLabel("space"), "Space");
  input().setBackend(nullptr);
}

}  // namespace
}  // namespace platform::input
