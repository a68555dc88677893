/*
 * Checks when coroutine sequences start, resume and stop, by stepping a World one fixed frame at a
 * time. The sequences note each point they reach together with the frame count at that moment, and
 * the tests look those notes up afterwards. Every test builds its own World, so frame numbers
 * start from 0 and expected frames can be worked out from the wait lengths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/seq/Scheduler.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;

// The marks belong to the component, not to a sequence, so they can still be read after the
// sequence has ended or been stopped.
struct Runner : Component {
  std::vector<std::string> marks;
  int frameOf(const std::string& m) const {
    // The "@" is part of the prefix, so "f1" does not match "f10@9". The first match wins, and -1
    // means the point was never reached.
    for (size_t i = 0; i < marks.size(); ++i)
      if (marks[i].rfind(m + "@", 0) == 0) return std::stoi(marks[i].substr(m.size() + 1));
    return -1;
  }
  void mark(const std::string& m) { marks.push_back(m + "@" + std::to_string(world().time().frameCount())); }

  // The name is taken by value because the coroutine uses it after its wait, when a caller's
  // temporary string would be gone.
  Sequence waitThen(double s, std::string name) {
    co_await waitSeconds(s);
    mark(name);
  }
  Sequence realWaitThen(double s, std::string name) {
    co_await waitRealSeconds(s);
    mark(name);
  }
  Sequence frames(int n) {
    for (int i = 0; i < n; ++i) {
      mark("f" + std::to_string(i));
      co_await nextFrame();
    }
    mark("done");
  }
  Sequence endFrame() {
    co_await endOfFrame();
    mark("eof");
  }
  Sequence parent() {
    mark("parent-begin");
    // The child starts inside this expression, so its 0.5 s count from the parent's own start.
    co_await waitFor(startSequence(waitThen(0.5, "child")));
    mark("parent-end");
  }
  Sequence stopsItself() {
    mark("a");
    stopAllSequences();
    mark("b");  // goes on until its next wait
    co_await nextFrame();
    mark("never");
  }
};

}  // namespace

TEST(Sequence, RunsAtOnceUpToItsFirstWait) {
  World w;
  auto& r = w.createObject("R").addComponent<Runner>();
  r.startSequence(r.frames(2));
  EXPECT_EQ(r.marks, (std::vector<std::string>{"f0@0"}));
  w.frame(kFrame);
  w.frame(kFrame);
  EXPECT_EQ(r.frameOf("f1"), 1);
  EXPECT_EQ(r.frameOf("done"), 2);
  EXPECT_EQ(w.scheduler().count(), 0u);
}

TEST(Sequence, SecondsWaitsComeDueInGameTime) {
  World w;
  auto& r = w.createObject("R").addComponent<Runner>();
  struct Case {
    double seconds;
    int frame;  // first frame whose game time reaches it at 60 frames a second
  } cases[] = {{0.0, 1}, {1.0 / 60, 1}, {0.05, 3}, {1.0, 60}, {3.0, 180}};
  // The printed seconds serve as the mark's name, so the cases must differ within six decimals. A
  // wait of 0 still ends only in frame 1, and 0.05 s takes 0.05 * 60 = 3 frames.
  for (const Case& c : cases) r.startSequence(r.waitThen(c.seconds, std::to_string(c.seconds)));
  for (int i = 0; i < 200; ++i) w.frame(kFrame);
  for (const Case& c : cases) EXPECT_EQ(r.frameOf(std::to_string(c.seconds)), c.frame) << c.seconds;
}

TEST(Sequence, TimeScaleStretchesGameWaitsButNotRealOnes) {
  World w;
  auto& r = w.createObject("R").addComponent<Runner>();
  w.time().setTimeScale(0.5f);
  r.startSequence(r.waitThen(1.0, "game"));
  r.startSequence(r.realWaitThen(1.0, "real"));
  // At half speed a frame adds 1/120 s of game time, so one game second takes 120 frames and one
  // real second 60.
  for (int i = 0; i < 130; ++i) w.frame(kFrame);
  EXPECT_EQ(r.frameOf("real"), 60);
  EXPECT_EQ(r.frameOf("game"), 120);
}

TEST(Sequence, WaitBegunAtTimeScaleZeroNeverEnds) {
  World w;
  auto& r = w.createObject("R").addComponent<Runner>();
  w.time().setTimeScale(0);
  r.startSequence(r.waitThen(4.0, "loaded"));
  for (int i = 0; i < 60 * 60; ++i) w.frame(kFrame);
  EXPECT_EQ(r.frameOf("loaded"), -1);
  EXPECT_EQ(w.scheduler().count(), 1u);
}

TEST(Sequence, WaitsForAnotherSequenceAndEndOfFrame) {
  World w;
  auto& r = w.createObject("R").addComponent<Runner>();
  r.startSequence(r.parent());
  r.startSequence(r.endFrame());
  EXPECT_EQ(r.frameOf("eof"), -1);
  w.frame(kFrame);
  EXPECT_EQ(r.frameOf("eof"), 1);
  for (int i = 0; i < 40; ++i) w.frame(kFrame);
  EXPECT_EQ(r.frameOf("child"), 30);
  // The parent resumes in the same frame its child ends: 0.5 * 60 = 30.
  EXPECT_EQ(r.frameOf("parent-end"), 30);
}

TEST(Sequence, StartRefusedOnInactiveObject) {
  World w;
  SceneObject& o = w.createObject("Off");
  auto& r = o.addComponent<Runner>();
  o.setActive(false);
  LogCapture log;
  r.startSequence(r.frames(3));
  // No mark at all shows that calling frames() runs none of its body; that happens only through
  // startSequence.
  EXPECT_TRUE(r.marks.empty());
  EXPECT_EQ(w.scheduler().count(), 0u);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "sequence not started"));
}

TEST(Sequence, StopsOnDeactivationDestroyAndOnRequest) {
  World w;
  SceneObject& o = w.createObject("R");
  auto& r = o.addComponent<Runner>();
  r.startSequence(r.waitThen(0.1, "x"));
  o.setActive(false);
  o.setActive(true);  // not resumed by coming back
  // The 0.1 s wait would be due after 6 frames, so 20 leave ample room for a wrong resume to show.
  for (int i = 0; i < 20; ++i) w.frame(kFrame);
  EXPECT_EQ(r.frameOf("x"), -1);

  SequenceHandle h = r.startSequence(r.waitThen(0.1, "y"));
  r.stopSequence(h);
  EXPECT_FALSE(w.scheduler().running(h));
  r.startSequence(r.stopsItself());
  EXPECT_EQ(r.marks.back().substr(0, 2), "b@");
  for (int i = 0; i < 20; ++i) w.frame(kFrame);
  EXPECT_EQ(r.frameOf("y"), -1);
  EXPECT_EQ(r.frameOf("never"), -1);

  r.startSequence(r.waitThen(0.1, "z"));
  w.destroy(o);
  w.frame(kFrame);
  EXPECT_EQ(w.scheduler().count(), 0u);
}

TEST(Sequence, ManyWaitersResumeInDueOrder) {
  World w;
  auto& r = w.createObject("R").addComponent<Runner>();
  // Started longest wait first, so resuming in start order would give 9 to 0 and fail. The
  // longest, 1.0 s, is due at frame 60 of the 70 run.
  for (int i = 9; i >= 0; --i) r.startSequence(r.waitThen(0.1 * (i + 1), std::to_string(i)));
  for (int i = 0; i < 70; ++i) w.frame(kFrame);
  ASSERT_EQ(r.marks.size(), 10u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(r.marks[static_cast<size_t>(i)].substr(0, 2), std::to_string(i) + "@");
}
