/*
 * Checks the device helpers against the traced services of a World: the screen-size test that
 * tells tablets from phones, toasts, the clipboard and the plug-in call. Toast and clipboard calls
 * only queue their work, so those tests call first, run one world.frame and then read what
 * arrived. Log lines are checked through a LogCapture that must exist before the call it watches.
 */
#include <gtest/gtest.h>

#include "game/device/DeviceCheck.h"
#include "game/device/MyLibCaller.h"
#include "game/device/ShowToast.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/device/TracedToasts.h"
#include "platform/ui/Text.h"

using game::device::DeviceCheck;

// Both conditions matter. 2340x1080 at 300 dpi measures 8.59 inches but has a side ratio of 2.17,
// so it is no tablet; 1280x720 at 320 dpi has a ratio of 1.78 but only 4.59 inches.
TEST(DeviceCheckTest, TabletsAreLargeAndLessThanTwiceAsLongAsWide) {
  struct Case {
    int w, h;
    float dpi;
    float inches;
    bool tablet;
  };
  const Case cases[] = {
      {1920, 1080, 320, 6.88f, true},  {1080, 1920, 320, 6.88f, true}, {2340, 1080, 400, 6.44f, false},
      {2340, 1080, 300, 8.59f, false}, {1280, 720, 160, 9.18f, true},  {2048, 1536, 264, 9.70f, true},
      {1280, 720, 320, 4.59f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " at " << c.dpi);
    EXPECT_NEAR(DeviceCheck::DeviceDiagonalSizeInInches(c.w, c.h, c.dpi), c.inches, 0.005f);
    EXPECT_EQ(DeviceCheck::isTable(c.w, c.h, c.dpi), c.tablet);
    platform::World world;
    // The World overload must take the same three numbers from the display service and reach the
    // same verdict.
    platform::device::Services::of(world).display() = {c.w, c.h, c.dpi};
    EXPECT_EQ(DeviceCheck::isTable(world), c.tablet);
  }
}

class ShowToastTest : public ::testing::Test {
 protected:
  // The stderr switch is global rather than part of the world, so TearDown has to turn it back on
  // for later tests.
  void SetUp() override { platform::setLogToStderr(false); }
  void TearDown() override { platform::setLogToStderr(true); }
  platform::World world;
  const std::vector<std::string>& posted() {
    // The cast is unchecked: it holds only while the world's toast service is a TracedToasts.
    return static_cast<platform::device::TracedToasts&>(platform::device::Services::of(world).toasts())
        .posted();
  }
};

TEST_F(ShowToastTest, ToastsPostedInQuickSuccessionEachShowTheirOwnText) {
  auto& toast = world.createObject("Toast").addComponent<game::device::ShowToast>();
  platform::LogCapture log;
  toast.showToastOnUiThread("Saved to gallery");
  toast.showToastOnUiThread("Currently no videos are available! Please try later");
  toast.showToastOnUiThread("Copied");
  // The field holds just the last text while three toasts wait, so each queued toast needs its own
  // copy of its text.
  EXPECT_EQ(toast.toastString, "Copied");
  EXPECT_TRUE(posted().empty());  // they show on the user-interface side, at the end of the frame
  world.frame(1.0f / 60);
  EXPECT_EQ(posted(),
            (std::vector<std::string>{"Saved to gallery",
                                      "Currently no videos are available! Please try later", "Copied"}));
  EXPECT_EQ(log.count("Toast (ShowToast): Running on UI thread"), 3);
}

TEST_F(ShowToastTest, CopyingATextPutsItOnTheClipboardAndSaysSo) {
  auto& toast = world.createObject("Toast").addComponent<game::device::ShowToast>();
  auto& field = world.createObject("Field").addComponent<platform::ui::Text>();
  field.text = "abc";
  toast.ToAndroidClipBoard(&field);
  // The field changes between the call and the frame; "abc" must still arrive, so the text is read
  // at the call.
  field.text = "changed before the copy ran";
  world.frame(1.0f / 60);
  EXPECT_EQ(toast.input, "abc");
  EXPECT_EQ(platform::device::Services::of(world).clipboard().text(), "abc");
  EXPECT_EQ(posted(), std::vector<std::string>{"Copied to clipboard: abc"});
  platform::LogCapture log;
  toast.ToAndroidClipBoard(nullptr);
  EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "no text field"));
}

TEST_F(ShowToastTest, ThePlugInCallSaysThePlugInIsAbsent) {
  platform::LogCapture log;
  auto& caller = world.createObject("Lib").addComponent<game::device::MyLibCaller>();
  // Set before the first frame, since the logged line has to carry this name.
  caller.pluginClass = "com.example.Plugin";
  world.frame(1.0f / 60);
  EXPECT_TRUE(log.contains(
      "native plug-in \"com.example.Plugin\" is absent on this platform: InitDagger not called"));
}
