// The options screen as the main menu ships it: opened from the settings, rebinding with a
// conflict swapped, a wait cancelled, the volume sliders and their toggles agreeing, the back
// key closing the screen and not the menu under it.

#include <gtest/gtest.h>

#include <string>

#include "game/state/Keys.h"
#include "platform/audio/Audio.h"
#include "platform/audio/MixSettings.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneFiles.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

namespace Keys = game::state::Keys;
using platform::audio::Mix;

// The tabs, pages, status line, prompt and reset button are all addressed below this path, so
// moving the box in the scene needs a change only here.
constexpr char kBox[] = "Canvas/Options/Box";

class OptionsScreen : public ::testing::Test {
 protected:
  OptionsScreen() : files(LIMO_ASSET_DIR) {
    platform::setLogToStderr(false);
    world.setSceneLoader(&files);
  }
  ~OptionsScreen() override { platform::setLogToStderr(true); }

  // Reaches the options by the same clicks a player makes, with frames between them for the menu
  // to react. A fatal failure here, including one inside click, keeps the test body from running,
  // so the tests can rely on the screen being open.
  void SetUp() override {
    ASSERT_TRUE(world.loadSceneNow("MainMenu"));
    frames(30);
    click("Canvas/Settings");
    frames(40);
    click("Canvas/OptionsPanel/Options");
    frames(2);
    ASSERT_TRUE(at("Canvas/Options").activeInHierarchy());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(1.0f / 60);
  }
  // Press and release each get a frame of their own, so the world sees the key go down and then
  // up. One tap therefore advances the world by two frames.
  void tap(const char* key) {
    world.input().scripted().pressKey(key);
    frames(1);
    world.input().scripted().releaseKey(key);
    frames(1);
  }
  platform::SceneObject& at(const std::string& path) {
    platform::SceneObject* o = world.findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    static platform::SceneObject* none = nullptr;
    return o ? *o : *none;
  }
  // Fails when the UI does not accept the click, so a missed button is reported by its path and
  // not by some later check. The ASSERT ends only this helper, not the test that called it.
  void click(const std::string& path) { ASSERT_TRUE(world.ui().click(at(path))) << path; }
  std::string text(const std::string& path) { return at(path).getComponent<platform::ui::Text>()->text; }
  platform::ui::Slider& slider(const std::string& path) {
    return *at(path).getComponent<platform::ui::Slider>();
  }
  const platform::input::Bindings& bindings() { return world.input().bindings(); }

  // Built before the world and destroyed after it, so the capture covers the world's whole life.
  platform::LogCapture log;
  platform::World world;
  platform::scene::SceneFiles files;
};

TEST_F(OptionsScreen, RebindingAControlAnotherActionHoldsAsksAndSwaps) {
  click(std::string(kBox) + "/Tab2");
  frames(1);
  // The scene counts slots from 1 and the bindings count from 0: Slot1 here is control("Camera",
  // 0) below.
  const std::string cell = std::string(kBox) + "/Pages/Driving/Camera/Slot1";
  EXPECT_EQ(text(cell + "/Label"), "C");
  click(cell);
  frames(1);
  EXPECT_NE(text(std::string(kBox) + "/Status").find("Press a key"), std::string::npos);
  tap("t");  // slow motion's key
  ASSERT_TRUE(at(std::string(kBox) + "/Prompt").activeSelf());
  EXPECT_NE(text(std::string(kBox) + "/Prompt/Panel/Text").find("slow motion"), std::string::npos);
  EXPECT_EQ(bindings().control("Camera", 0), "c") << "nothing changes before the answer";
  click(std::string(kBox) + "/Prompt/Panel/Swap");
  frames(1);
  // Both sides of the swap are checked: Camera goes from c to t and Slow Motion takes the c, so
  // neither action is left without a key.
  EXPECT_EQ(bindings().control("Camera", 0), "t");
  EXPECT_EQ(bindings().control("Slow Motion", 0), "c");
  EXPECT_EQ(text(cell + "/Label"), "T");
  EXPECT_TRUE(world.settings().hasKey(platform::input::Bindings::settingKey("Camera", 0))) << "kept at once";
  EXPECT_FALSE(log.contains(platform::LogLevel::Error, ""));
}

TEST_F(OptionsScreen, EscapeCancelsAWaitWithoutClosingThenClosesOnlyTheOptions) {
  click(std::string(kBox) + "/Tab2");
  frames(1);
  click(std::string(kBox) + "/Pages/Driving/Accelerate/Slot1");
  frames(1);
  tap("escape");
  // Escape must end the wait without being taken as the new key, so the old binding is still
  // there.
  EXPECT_EQ(bindings().control("Accelerate", 0), "w");
  EXPECT_TRUE(at("Canvas/Options").activeSelf()) << "the Escape was the wait's";
  tap("escape");
  EXPECT_FALSE(at("Canvas/Options").activeSelf());
  EXPECT_FALSE(at("Canvas/ExitDialog").activeSelf()) << "the menu under it kept away from the back key";
  // With the options closed, the third Escape reaches the main menu, which answers with its exit
  // dialog. This shows that the menu gets the back key again.
  tap("escape");
  EXPECT_TRUE(at("Canvas/ExitDialog").activeSelf());
}

TEST_F(OptionsScreen, VolumeSlidersAndTheirTogglesAgree) {
  const std::string page = std::string(kBox) + "/Pages/Sound";
  // The menu's music plays at its source's own 0.6; the sound backend hears it through the mix.
  const platform::audio::RecordingAudio& heard = world.audio().recorder();
  platform::audio::VoiceId music = 0;
  // Picks the voice of the music that is still active. Voice 0 stands for none found, which the
  // assertion below relies on.
  for (const auto& p : heard.played())
    if (p.music && heard.isActive(p.voice)) music = p.voice;
  ASSERT_NE(music, 0) << "the menu music plays";
  EXPECT_NEAR(heard.volumeOf(music), 0.6f, 1e-5f);
  slider(page + "/MusicVolume").setValue(40);
  frames(1);
  // The slider and the stored value are percentages, while the mix works with a fraction: 40
  // becomes 0.4.
  EXPECT_EQ(platform::audio::MixSettings::stored(world.settings(), Mix::Music), 40);
  EXPECT_NEAR(world.audio().volume(Mix::Music), 0.4f, 1e-6f);
  EXPECT_NEAR(heard.volumeOf(music), 0.6f * 0.4f, 1e-5f);
  slider(page + "/MasterVolume").setValue(50);
  frames(1);
  // The source's own volume, the music volume and the master volume multiply: 0.6 * 0.4 * 0.5
  // gives 0.12.
  EXPECT_NEAR(heard.volumeOf(music), 0.6f * 0.4f * 0.5f, 1e-5f);
  slider(page + "/MasterVolume").setValue(100);
  frames(1);
  EXPECT_EQ(text(page + "/MusicValue"), "40%");
  slider(page + "/MusicVolume").setValue(0);  // down to nothing: the music is off
  frames(1);
  // Mfx is inverted, so 1 means the music is off. The fallback of 0 makes the check fail if
  // nothing was stored; the later check for 0 uses 1 for the same reason.
  EXPECT_EQ(world.settings().getInt(Keys::Mfx, 0), 1);
  EXPECT_EQ(text(page + "/MusicValue"), "OFF");
  EXPECT_EQ(platform::audio::MixSettings::stored(world.settings(), Mix::Music), 40) << "the last volume kept";
  click(page + "/MusicToggle");  // on again, at the volume it had
  frames(1);
  EXPECT_EQ(world.settings().getInt(Keys::Mfx, 1), 0);
  // The slider returns to 40 and not to 100 because switching off by dragging to 0 did not
  // overwrite the stored volume.
  EXPECT_EQ(slider(page + "/MusicVolume").value, 40);
  // Moves the master away from 100 first, so that the reset has something to undo.
  slider(page + "/MasterVolume").setValue(55);
  frames(1);
  EXPECT_NEAR(world.audio().volume(Mix::Master), 0.55f, 1e-6f);
  click(std::string(kBox) + "/Reset");
  frames(1);
  EXPECT_EQ(platform::audio::MixSettings::stored(world.settings(), Mix::Master), 100);
  // Reset has to move the visible slider as well as the stored value, or the two would disagree.
  EXPECT_EQ(slider(page + "/MasterVolume").value, 100);
}

}  // namespace
