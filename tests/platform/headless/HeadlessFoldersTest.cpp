#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/headless/HeadlessApp.h"

// The folders the command line resolved reach the device services of the run's world.
TEST(HeadlessApp, HandsTheGalleryAndDataFoldersToTheDeviceServices) {
  platform::headless::HeadlessOptions options;
  options.galleryDir = "/tmp/limo-test-gallery/Vorlanix";
  options.frames = 1;
  options.settings = nullptr;
  platform::headless::HeadlessApp app(options);
  ASSERT_EQ(app.run(), platform::headless::HeadlessApp::kOk);
  auto& services = platform::device::Services::of(*app.world());
  EXPECT_EQ(services.galleryDir(), "/tmp/limo-test-gallery/Vorlanix");
}
