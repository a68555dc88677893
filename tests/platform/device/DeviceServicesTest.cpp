/*
 * Checks which links may be opened, how the desktop opener starts and follows its child processes,
 * and what the services of a world without a window do. The opener runs against a fake launcher
 * and waiter, so the tests decide whether a start fails and when a child ends. A separate test
 * uses the real launcher with a missing program and a short shell command.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/LoggedLinks.h"
#include "platform/device/Services.h"
#include "platform/device/SpawnLinks.h"

using namespace platform;
using namespace platform::device;

// A known scheme is not enough: something must follow it, and a space or line break refuses the
// whole link.
TEST(LinksTest, OnlyPlainWebStoreAndMailLinksAreOpened) {
  struct Case {
    const char* link;
    bool ok;
  };
  const Case cases[] = {
      {"market://details?id=com.example.limo", true},
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"mailto:hello@example.com", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"--help", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--x", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Links::acceptable(c.link), c.ok) << c.link;
}

// The desktop opener with a fake launcher: what it would start, and what the player sees.
struct DesktopLinks : ::testing::Test {
  std::vector<std::vector<std::string>> started;
  std::vector<std::string> toasts;
  // An entry holding nullopt means still running. A pid without an entry counts as finished with
  // status 0.
  std::map<pid_t, std::optional<int>> status;  // what the waiter answers for each child
  int launchError = 0;
  // Advances on each launch, failed ones included, so the first open gets 100, the second 101.
  pid_t nextPid = 100;
  LogCapture log;
  // Declared after the members its callbacks use, so it is destroyed before them.
  SpawnLinks links{[this](std::string t) { toasts.push_back(std::move(t)); },
                   [this](const std::vector<std::string>& argv, pid_t& pid) {
                     started.push_back(argv);
                     pid = nextPid++;
                     return launchError;
                   },
                   [this](pid_t pid) { return status.count(pid) ? status[pid] : std::optional<int>(0); }};
  // Keeps the expected warnings out of the test output. The setting is global, so TearDown has to
  // restore it.
  void SetUp() override { setLogToStderr(false); }
  void TearDown() override { setLogToStderr(true); }
};

TEST_F(DesktopLinks, TheLinkIsTheOpenersOneArgumentAndOnlyAcceptableLinksStart) {
  // Full of characters a shell would act on but without spaces, so it is acceptable and must
  // arrive unchanged as one argument.
  const std::string hostile = "https://example.com/?q='a'\"b\";rm%20-rf;$(reboot)&x=`id`|y>z";
  status[100] = std::nullopt;  // still running: kept, not reaped
  EXPECT_TRUE(links.open(hostile));
  EXPECT_TRUE(links.open("market://details?id=com.example.limo"));
  EXPECT_TRUE(links.open("mailto:hello@example.com"));
  for (const char* bad :
       {"file:///etc/passwd", "--help", "https://example.com/a b", "javascript:alert(1)", ""})
    EXPECT_FALSE(links.open(bad)) << bad;
  // The market link is started as the matching https store page; the other two pass through as
  // they are.
  const std::vector<std::vector<std::string>> want = {
      {"xdg-open", hostile},
      {"xdg-open", "https://play.google.com/store/apps/details?id=com.example.limo"},
      {"xdg-open", "mailto:hello@example.com"},
  };
  EXPECT_EQ(started, want);
  // Only pid 100 is left, as the two later children finished with status 0.
  EXPECT_EQ(links.running(), 1u);
  EXPECT_TRUE(toasts.empty());
  EXPECT_TRUE(log.contains(LogLevel::Error, "link refused"));
  // A space would split the link anywhere it was pasted into a command; here it could not.
  EXPECT_EQ(SpawnLinks::arguments("https://e.com/a b;$(x) \"c\"").size(), 2u);
}

TEST_F(DesktopLinks, AnOpenerThatCannotStartOrFailsIsToldToThePlayer) {
  launchError = ENOENT;  // no xdg-open on the PATH
  EXPECT_FALSE(links.open("https://example.com"));
  EXPECT_EQ(toasts, std::vector<std::string>{SpawnLinks::kNoHandler});
  EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot open link https://example.com"));
  EXPECT_EQ(links.running(), 0u);

  launchError = 0;
  // The failed launch above already used up pid 100, so this child is 101.
  status[101] = std::nullopt;
  EXPECT_TRUE(links.open("https://example.com/privacy"));
  links.poll();
  EXPECT_EQ(toasts.size(), 1u);  // still running: nothing to tell yet
  status[101] = 3;               // xdg-open: no browser to hand it to
  links.poll();
  EXPECT_EQ(toasts.size(), 2u);
  EXPECT_EQ(links.running(), 0u);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "status 3"));
  // A child that ends with status 0 is dropped without a toast, so the count stays at 2.
  status[102] = 0;
  EXPECT_TRUE(links.open("https://example.com/more"));
  links.poll();
  EXPECT_EQ(toasts.size(), 2u);
  EXPECT_EQ(links.running(), 0u);
}

// The real launcher with a program that is not there reports it instead of failing silently.
TEST(SpawnLinksTest, TheRealLauncherReportsAMissingProgramAndReapsItsChildren) {
  pid_t pid = 0;
  // A nonzero result is the error from starting the program, so a missing one shows up here and
  // not as an exit status.
  EXPECT_NE(SpawnLinks::spawnChild({"limo-no-such-program-here", "https://example.com"}, pid), 0);
  ASSERT_EQ(SpawnLinks::spawnChild({"sh", "-c", "exit 3"}, pid), 0);
  std::optional<int> status;
  // childStatus answers nullopt while the child runs, so it is polled up to 500 times, 2 ms apart:
  // about a second at most.
  for (int i = 0; i < 500 && !status; ++i) {
    status = SpawnLinks::childStatus(pid);
    if (!status) usleep(2000);
  }
  // Comparing the optional itself also fails the test if the child never finished in time.
  EXPECT_EQ(status, std::optional<int>(3));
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
  // Only queued here; it runs when the next frame is processed.
  s.runOnUiThread([&] { order.push_back("ui"); });
  EXPECT_TRUE(order.empty());
  world.frame(1.0f / 60);
  EXPECT_EQ(order, std::vector<std::string>{"ui"});
  EXPECT_TRUE(s.links().open("https://example.com"));
  EXPECT_FALSE(s.links().open("file:///etc/passwd"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "link refused"));
  // The cast relies on a world without a window using LoggedLinks. The refused link is not in its
  // list.
  EXPECT_EQ(static_cast<LoggedLinks&>(s.links()).opened(), std::vector<std::string>{"https://example.com"});
  s.clipboard().setText("x");
  EXPECT_EQ(s.clipboard().text(), "x");
  EXPECT_FALSE(s.plugins().call("com.example.Plugin", "InitDagger"));
  setLogToStderr(true);
}
