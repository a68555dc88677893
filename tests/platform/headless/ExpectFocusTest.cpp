// The scenario check of the keyboard and pad focus.

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/ScenarioParser.h"
#include "platform/headless/StepChecks.h"
#include "platform/headless/TraceWriter.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestSupport.h"

using namespace platform;
using namespace platform::headless;

namespace {

// Puts Play above Quit in one scene and evaluates scenario lines against the world that input()
// and frame() drive. Members are built in the order they are declared, so trace has to stay above
// checks, which is constructed from it. The constructor runs one frame, so a test starts from a
// world that has already been updated once.
struct ExpectFocus : uitest::UiFixture {
  SceneObject& play = button("Play", {0, 100}, {200, 80});
  SceneObject& quit = button("Quit", {0, -100}, {200, 80});
  TraceWriter trace;
  StepChecks checks{world, trace};
  ExpectFocus() { frame(); }

  CheckResult check(const std::string& line) {
    Scenario s = ScenarioParser::parse(line, "t.txt");
    EXPECT_EQ(s.steps.size(), 1u);
    EXPECT_EQ(s.steps.at(0).kind, StepKind::ExpectFocus);
    // The EXPECTs above report a failure but carry on, so at() is what stops a line that gave no
    // step, by throwing.
    return checks.evaluate(s.steps.at(0));
  }
  void tapDown() {
    input().pressKey("down");
    input().releaseKey("down");
    frame();
    frame();
  }
};

TEST_F(ExpectFocus, PassesOnTheShownFocusAndNoneOtherwise) {
  EXPECT_TRUE(check("expect focus none").passed);
  CheckResult r = check("expect focus Canvas/Play");
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(r.found, "no focus");

  // Nothing has the focus before this; the first tap puts it on Play and the second moves it to
  // Quit.
  tapDown();
  EXPECT_TRUE(check("expect focus Canvas/Play").passed);
  r = check("expect focus none");
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(r.found, "the focus on \"Canvas/Play\"");
  tapDown();
  r = check("expect focus Play");  // a name alone is found anywhere
  EXPECT_FALSE(r.passed);
  // The lone name comes back as Play's full path, so the message names the object that was
  // compared.
  EXPECT_EQ(r.expected, "the focus on \"Canvas/Play\"");
  EXPECT_EQ(r.found, "the focus on \"Canvas/Quit\"");

  input().mouseMove({5, 5});  // the mouse hides it: it counts as none
  frame();
  EXPECT_TRUE(check("expect focus none").passed);
  r = check("expect focus Canvas/Quit");
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(r.found, "the focus hidden (on \"Canvas/Quit\")");
  r = check("expect focus Canvas/Nothing");
  EXPECT_FALSE(r.passed);
  EXPECT_NE(r.found.find("Nothing"), std::string::npos);
}

TEST(ExpectFocusParse, NeedsAPathOrNone) {
  EXPECT_THROW(ScenarioParser::parse("expect focus", "t.txt"), ScenarioError);
  EXPECT_THROW(ScenarioParser::parse("expect focus A B", "t.txt"), ScenarioError);
  Scenario s = ScenarioParser::parse("expect focus none", "t.txt");
  EXPECT_TRUE(s.steps.at(0).path.empty());
}

}  // namespace
