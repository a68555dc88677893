#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/LoggedLinks.h"
#include "platform/device/Services.h"
#include "platform/device/SpawnLinks.h"

using namespace platform;
using namespace platform::device;

TEST(LinksTest, OnlyPlainWebStoreAndMailLinksAreOpened) {
  struct Case {
    const char* link;
    bool ok;
  };
  const Case cases[] = {
      {"market://details?id=com.example.limo", true}, {"https://example.com/privacy", true},
      {"http://example.com", true},                   {"mailto:hello@example.com", true},
      {"https://", false},                            {"file:///etc/passwd", false},
      {"--help", false},                              {"https://example.com/a b", false},
      {"https://example.com/\n--x", false},           {"javascript:alert(1)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Links::acceptable(c.link), c.ok) << c.link;
  EXPECT_EQ(SpawnLinks::arguments("https://example.com/?a=1;b=$(x)"),
            (std::vector<std::string>{"xdg-open", "https://example.com/?a=1;b=$(x)"}));
}

TEST(ServicesTest, HeadlessFormsTraceToastsLogLinksAndPostToTheEndOfTheFrame) {
  setLogToStderr(false);
  World world;
  Services& s = Services::of(world);
  EXPECT_EQ(&Services::of(world), &s);
  EXPECT_EQ(s.display().widthPixels, 1280);
  EXPECT_EQ(s.display().heightPixels, 720);
  EXPECT_FLOAT_EQ(s.display().dpi, 160);
  LogCapture log;
  std::vector<std::string> order;
  s.runOnUiThread([&] { order.push_back("ui"); });
  EXPECT_TRUE(order.empty());
  world.frame(1.0f / 60);
  EXPECT_EQ(order, std::vector<std::string>{"ui"});
  EXPECT_TRUE(s.links().open("https://example.com"));
  EXPECT_FALSE(s.links().open("file:///etc/passwd"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "link refused"));
  EXPECT_EQ(static_cast<LoggedLinks&>(s.links()).opened(), std::vector<std::string>{"https://example.com"});
  s.clipboard().setText("x");
  EXPECT_EQ(s.clipboard().text(), "x");
  EXPECT_FALSE(s.plugins().call("com.example.Plugin", "InitDagger"));
  setLogToStderr(true);
}
