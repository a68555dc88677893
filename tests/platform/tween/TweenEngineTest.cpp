/*
 * Drives a World in fixed steps and checks what its tween engine did to the objects' transforms
 * and which completions ran. Each test gets a fresh world and object from the fixture, starts
 * tweens, calls run() to let time pass, then reads the transform back. The spans given to run()
 * add up within a test, so changing one shifts the moment of the later checks in it. Completions
 * are watched through captured counters, or through a receiver component when they are bound by
 * name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenEngine.h"

using namespace platform;
using namespace platform::tween;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Receives completions by name.
struct TweenTestReceiver : Component {
  int done = 0;
  float lastArg = 0;
  void Done() { ++done; }
  void DoneWith(float f) {
    ++done;
    lastArg = f;
  }
};

LIMO_COMPONENT(TweenTestReceiver) {
  // The strings are what onComplete(object, "Done") looks up, so they must match the names used in
  // the tests below.
  type.op("Done", &TweenTestReceiver::Done).op("DoneWith", &TweenTestReceiver::DoneWith);
}

struct TraceLog : TraceSink {
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> events;
  void event(std::string_view type, const std::vector<std::pair<std::string, std::string>>& fields) override {
    // The type arrives as a view, so it is copied into a string that lasts until the test reads
    // the log.
    events.emplace_back(std::string(type), fields);
  }
};

// Signed angle in (-180, 180], for reading Euler angles back.
float signedDeg(float deg) { return std::remainder(deg, 360.0f); }

class TweenEngineTest : public ::testing::Test {
 protected:
  void run(float seconds) {
    // Rounded, not cut off: 0.15 / kFrame may come out just under 9 in float, and losing that
    // frame would put the later checks out of step.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.frame(kFrame);
  }
  TweenEngine& tweens() { return world.tweens(); }

  World world;
  // Initialised from world, so it has to stay declared after it.
  SceneObject& obj = world.createObject("Obj");
};

}  // namespace

TEST_F(TweenEngineTest, SlideReachesItsTargetExactlyAndCompletesOnce) {
  obj.transform().setLocalPosition({5, -620, 2});
  int completions = 0;
  // Delay and duration end at 0.2 + 0.55 = 0.75 s, which is frame 45. The runs below stop at
  // frames 9, 30 and 45: in the delay, 0.3 s into the slide, and at its end. At frame 30 about
  // 2^(-5.45) of the way is left, so y is near -14.
  tweens().moveLocalY(obj, 0.0f, 0.55f).delay(0.2f).ease(Ease::OutExpo).onComplete([&] {
    ++completions;
    EXPECT_EQ(obj.transform().localPosition().y, 0.0f);  // the final value comes first
  });
  run(0.15f);
  EXPECT_EQ(obj.transform().localPosition().y, -620.0f);  // still in its delay
  run(0.35f);
  const Vec3 mid = obj.transform().localPosition();
  EXPECT_GT(mid.y, -620.0f * 0.1f);  // ease-out expo covers most of the way early
  EXPECT_LT(mid.y, 0.0f);
  run(0.25f);
  EXPECT_EQ(obj.transform().localPosition(), (Vec3{5, 0, 2}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tweens().isTweening(obj));
  run(1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenEngineTest, EndsInTheSameFrameAsAnEqualTimedWait) {
  // A tween made in a component's code counts from that frame's time, like a timed wait.
  struct Starter : Component {
    // Start at -1 so that a callback that never ran can be told from one that ran in some frame.
    int64_t tweenFrame = -1, waitFrame = -1;
    void start() override {
      world().tweens().moveLocalX(object(), 1.0f, 0.5f).onComplete([this] {
        tweenFrame = world().time().frameCount();
      });
      startSequence(waitThenMark());
    }
    Sequence waitThenMark() {
      co_await waitSeconds(0.5f);
      waitFrame = world().time().frameCount();
    }
  };
  auto& s = obj.addComponent<Starter>();
  run(1.0f);
  // Without this, two callbacks that never ran would both leave -1 and the comparison below would
  // pass.
  ASSERT_GT(s.waitFrame, 0);
  EXPECT_EQ(s.tweenFrame, s.waitFrame);
}

TEST_F(TweenEngineTest, ZeroDurationJumpsToTheTargetWhenItStarts) {
  tweens().rotateAxis(obj, Axis::Y, -50.0f, 0.0f);
  world.frame(kFrame);
  // The Euler angle may read back as 310 for -50, so both are brought to the same signed form
  // first.
  EXPECT_NEAR(signedDeg(obj.transform().localEulerAngles().y), -50.0f, 1e-3f);

  tweens().scale(obj, {2, 2, 2}, 0.0f).delay(0.5f);
  run(0.4f);
  EXPECT_EQ(obj.transform().localScale(), Vec3::one());
  run(0.2f);
  EXPECT_EQ(obj.transform().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenEngineTest, StartValueIsTakenAfterTheDelay) {
  // The runs add up to 1 s, so the tween is 0.5 s into its move: 4 + (10 - 4) * 0.5 = 7. A start
  // value taken when the tween was made would give 5.
  tweens().moveLocalX(obj, 10.0f, 1.0f).delay(0.5f);
  run(0.25f);
  obj.transform().setLocalPosition({4, 0, 0});  // moved while the tween waits
  run(0.25f + 0.5f);
  EXPECT_NEAR(obj.transform().localPosition().x, 7.0f, 1e-3f);  // halfway from 4, not from 0
}

TEST_F(TweenEngineTest, StartingTweenSupersedesOnlyTheSameProperty) {
  struct Case {
    const char* name;
    Tween (*first)(SceneObject&);
    Tween (*second)(SceneObject&);
    // Whether starting the second must end the first. An axis clashes with the whole vector it
    // belongs to, and a world axis with a local one, since under a turned parent a world move can
    // change any local component. Rotations clash even across axes, while separate local axes of
    // position or scale run side by side.
    bool clash;
  };
  const Case cases[] = {
      {"position vs position.y",
       [](SceneObject& o) {
         return Tween::move(o, {1, 1, 1}, 9);
       },
       [](SceneObject& o) { return Tween::moveLocalY(o, 5, 9); }, true},
      {"local y vs local y", [](SceneObject& o) { return Tween::moveLocalY(o, 1, 9); },
       [](SceneObject& o) { return Tween::moveLocalY(o, 5, 9); }, true},
      {"local x vs local y", [](SceneObject& o) { return Tween::moveLocalX(o, 1, 9); },
       [](SceneObject& o) { return Tween::moveLocalY(o, 5, 9); }, false},
      {"world x vs local y", [](SceneObject& o) { return Tween::moveAxis(o, Axis::X, 1, 9, Space::World); },
       [](SceneObject& o) { return Tween::moveLocalY(o, 5, 9); }, true},
      {"scale vs position",
       [](SceneObject& o) {
         return Tween::scale(o, {2, 2, 2}, 9);
       },
       [](SceneObject& o) {
         return Tween::move(o, {5, 5, 5}, 9);
       },
       false},
      {"scale.x vs scale.z", [](SceneObject& o) { return Tween::scaleAxis(o, Axis::X, 2, 9); },
       [](SceneObject& o) { return Tween::scaleAxis(o, Axis::Z, 2, 9); }, false},
      {"rotation z vs rotation y", [](SceneObject& o) { return Tween::rotateAxis(o, Axis::Z, 30, 9); },
       [](SceneObject& o) { return Tween::rotateAxis(o, Axis::Y, 30, 9); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world for each case, so that tweens left over from one cannot clash with those of the
    // next. The 9 s durations keep a tween from ending by itself within the two frames.
    World w;
    SceneObject& o = w.createObject("O");
    int firstDone = 0;
    // The Tween:: functions only describe a tween; start() hands it to the engine and gives back
    // the id asked about below.
    TweenId first = w.tweens().start(c.first(o).onComplete([&] { ++firstDone; }));
    w.frame(kFrame);
    TweenId second = w.tweens().start(c.second(o));
    EXPECT_TRUE(w.tweens().isRunning(first));  // made, not started: no effect yet
    w.frame(kFrame);
    EXPECT_EQ(w.tweens().isRunning(first), !c.clash);
    EXPECT_TRUE(w.tweens().isRunning(second));
    // A superseded tween ends without its completion, even where it was replaced.
    EXPECT_EQ(firstDone, 0);
  }
}

TEST_F(TweenEngineTest, LaterSlideWinsAndOnlyItsCompletionRuns) {
  auto& r = obj.addComponent<TweenTestReceiver>();
  int first = 0;
  tweens().moveLocalY(obj, 100.0f, 1.0f).onComplete([&] { ++first; });
  run(0.5f);
  tweens().moveLocalY(obj, -100.0f, 1.0f).delay(0.2f).onComplete(obj, "Done");
  run(0.1f);  // the first still runs during the second's delay
  EXPECT_NEAR(obj.transform().localPosition().y, 60.0f, 1e-2f);
  // The second takes over at 0.7 s, with y near 70, and arrives at 1.7 s; this run goes on to 2.1
  // s. Had the first merely been paused, its completion could still show up here.
  run(1.5f);
  EXPECT_EQ(obj.transform().localPosition().y, -100.0f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(r.done, 1);
}

TEST_F(TweenEngineTest, WiggleOfThreeDelayedRotationsPlaysInFull) {
  int done = 0;
  auto count = [&] { ++done; };
  tweens().scale(obj, {1.05f, 1.05f, 1.05f}, 0.15f);
  // The three turns meet end to end: 0 to 0.15 s, 0.15 to 0.45 s, 0.45 to 0.6 s. Each starts just
  // when the one before ends, on the same property, so the earlier one must finish and run its
  // completion before the next supersedes it. That is what the count of 3 checks.
  tweens().rotateAxis(obj, Axis::Z, -3.5f, 0.15f, Space::World).onComplete(count);
  tweens().rotateAxis(obj, Axis::Z, 3.5f, 0.3f, Space::World).delay(0.15f).onComplete(count);
  tweens().rotateAxis(obj, Axis::Z, 0.0f, 0.15f, Space::World).delay(0.45f).onComplete(count);
  auto z = [&] { return signedDeg(obj.transform().eulerAngles().z); };
  run(0.05f);
  // A third of the way after 0.05 of 0.15 s, which also pins the default ease as linear.
  EXPECT_NEAR(z(), -3.5f / 3.0f, 1e-3f);
  run(0.1f);
  EXPECT_NEAR(z(), -3.5f, 1e-3f);
  run(0.15f);  // the second turns the short way, through 0, not back round 353 degrees
  EXPECT_NEAR(z(), 0.0f, 1e-3f);
  run(0.15f);
  EXPECT_NEAR(z(), 3.5f, 1e-3f);
  run(0.15f);
  EXPECT_NEAR(z(), 0.0f, 1e-3f);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(obj.transform().localScale(), (Vec3{1.05f, 1.05f, 1.05f}));  // not a rotation
}

TEST_F(TweenEngineTest, StopAllRunsNoCompletionAndLeavesOtherObjects) {
  SceneObject& other = world.createObject("Other");
  int done = 0;
  tweens().moveLocalX(obj, 10.0f, 1.0f).onComplete([&] { ++done; });
  // Still in its delay when stopAll comes at 0.5 s, so this covers tweens that have not started:
  // the scale must stay at one.
  tweens().scale(obj, {3, 3, 3}, 1.0f).delay(0.8f).onComplete([&] { ++done; });
  // At 0.5 s the pause is over and the z move is under way.
  TweenId seq = tweens().sequence().pause(0.2f).then(Tween::moveLocalZ(obj, 5, 1)).start();
  TweenId kept = tweens().moveLocalX(other, 10.0f, 1.0f);
  run(0.5f);
  const float x = obj.transform().localPosition().x;
  tweens().stopAll(obj);
  EXPECT_FALSE(tweens().isTweening(obj));
  EXPECT_FALSE(tweens().isRunning(seq));  // a sequence with a step on it stops too
  EXPECT_TRUE(tweens().isRunning(kept));
  run(1.5f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(obj.transform().localPosition().x, x);
  EXPECT_EQ(obj.transform().localScale(), Vec3::one());
  EXPECT_EQ(other.transform().localPosition().x, 10.0f);
}

TEST_F(TweenEngineTest, StopOneTweenById) {
  int done = 0;
  TweenHandle a = tweens().moveLocalX(obj, 10.0f, 1.0f).onComplete([&] { ++done; });
  TweenId b = tweens().moveLocalY(obj, 10.0f, 1.0f);
  run(0.5f);
  // Stopping leaves x where it was, at 5, and must not touch the y tween on the same object.
  a.stop();
  EXPECT_FALSE(a.running());
  EXPECT_TRUE(tweens().isRunning(b));
  run(1.0f);
  EXPECT_EQ(done, 0);
  EXPECT_NEAR(obj.transform().localPosition().x, 5.0f, 1e-3f);
  EXPECT_EQ(obj.transform().localPosition().y, 10.0f);
}

TEST_F(TweenEngineTest, InactiveObjectKeepsTweeningAndItsCompletionByNameArrives) {
  auto& r = obj.addComponent<TweenTestReceiver>();
  // Switched off before the tween is made, so the start, the steps and the named call all happen
  // on an inactive object.
  obj.setActive(false);
  tweens().moveLocalX(obj, 5.0f, 0.5f).onComplete(obj, "DoneWith", 2.5f);
  run(0.6f);
  EXPECT_EQ(obj.transform().localPosition().x, 5.0f);
  EXPECT_EQ(r.done, 1);
  EXPECT_EQ(r.lastArg, 2.5f);
}

TEST_F(TweenEngineTest, DestroyedObjectEndsSilently) {
  SceneObject& child = world.createObject("Child", &obj.transform());
  int done = 0;
  TweenId a = tweens().moveLocalX(child, 5.0f, 1.0f).onComplete([&] { ++done; });
  // At 0.5 s its scale step is done and it sits in the pause, with no tween running on child. It
  // must still notice that child is gone, or its completion would run at 2.2 s, within the 2.5 s
  // played.
  TweenId b = tweens()
                  .sequence()
                  .then(Tween::scale(child, {2, 2, 2}, 0.2f))
                  .pause(2.0f)
                  .onComplete([&] { ++done; })
                  .start();
  run(0.5f);
  world.destroy(obj);  // the parent: the child goes with it at the end of the frame
  run(2.0f);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(tweens().isRunning(a));
  EXPECT_FALSE(tweens().isRunning(b));
  // Ended tweens and sequences must also leave the engine's tables, not just stop running.
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenEngineTest, CompletionByNameReachesItsOperationAndIsTraced) {
  TraceLog trace;
  world.setTraceSink(&trace);
  SceneObject& panel = world.createObject("Panel", &obj.transform());
  auto& r = panel.addComponent<TweenTestReceiver>();
  tweens().scale(obj, {2, 2, 2}, 0.1f).onComplete(panel, "Done");
  tweens().scale(panel, {2, 2, 2}, 0.1f).onComplete([] {});  // a callable is not traced
  run(0.2f);
  // The world is a fixture member and outlives trace, so the pointer has to be cleared before this
  // function returns.
  world.setTraceSink(nullptr);
  EXPECT_EQ(r.done, 1);
  int tweenEvents = 0;
  for (auto& [type, fields] : trace.events) {
    if (type != "tween") continue;
    ++tweenEvents;
    // The object field is the path of the receiver, Obj/Panel, although the tween itself ran on
    // Obj.
    EXPECT_EQ(fields,
              (std::vector<std::pair<std::string, std::string>>{{"object", "Obj/Panel"}, {"op", "Done"}}));
  }
  EXPECT_EQ(tweenEvents, 1);
}

TEST_F(TweenEngineTest, SequenceChainsStepsAndPauses) {
  std::vector<std::string> log;
  obj.transform().setLocalScale(Vec3::zero());
  TweenId seq = tweens()
                    .sequence()
                    .then(Tween::scale(obj, Vec3::one(), 0.3f).ease(Ease::OutElastic).onComplete([&] {
                      log.push_back("grown");
                    }))
                    .pause(0.99f)
                    .then(Tween::scale(obj, Vec3::zero(), 0.2f))
                    .onComplete([&] { log.push_back("end"); })
                    .start();
  run(0.3f);
  // The elastic curve swings past 1 on its way, yet the step has to end on the exact target.
  EXPECT_EQ(obj.transform().localScale(), Vec3::one());
  run(0.95f);
  EXPECT_EQ(obj.transform().localScale(), Vec3::one());  // the pause
  EXPECT_TRUE(tweens().isRunning(seq));
  run(0.15f);  // the pause ended between two frames; the last step counts from then
  // The pause ends at 0.3 + 0.99 = 1.29 s, between frames 77 and 78, and the clock now shows 1.4
  // s. The step is therefore 0.11 s in and the scale 0.45; counting from frame 78 would give 0.5.
  EXPECT_NEAR(obj.transform().localScale().x, 1.0f - 0.11f / 0.2f, 1e-3f);
  run(0.1f);
  EXPECT_EQ(obj.transform().localScale(), Vec3::zero());
  EXPECT_FALSE(tweens().isRunning(seq));
  EXPECT_EQ(log, (std::vector<std::string>{"grown", "end"}));
}

TEST_F(TweenEngineTest, NewerSequenceDropsTheRestOfAnOlderOne) {
  // A second hit while the first one's picture is still showing starts the show again.
  auto show = [&] {
    return tweens()
        .sequence()
        .then(Tween::scale(obj, Vec3::one(), 0.3f))
        .pause(1.0f)
        .then(Tween::scale(obj, Vec3::zero(), 0.2f))
        .start();
  };
  obj.transform().setLocalScale(Vec3::zero());
  TweenId first = show();
  run(0.5f);  // in the first one's pause
  // The first has no scale tween running during its pause, so the clash is with a step still to
  // come. Its shrink would end at 1.5 s; the second's runs from 1.8 to 2.0 s.
  TweenId second = show();
  run(0.1f);
  EXPECT_FALSE(tweens().isRunning(first));
  run(1.0f);  // when the first would have shrunk it
  EXPECT_EQ(obj.transform().localScale(), Vec3::one());
  run(0.5f);
  EXPECT_EQ(obj.transform().localScale(), Vec3::zero());
  EXPECT_FALSE(tweens().isRunning(second));
}

TEST_F(TweenEngineTest, TimeScaleZeroFreezesTweens) {
  tweens().moveLocalX(obj, 10.0f, 1.0f);
  run(0.5f);
  EXPECT_NEAR(obj.transform().localPosition().x, 5.0f, 1e-3f);
  world.time().setTimeScale(0);
  // Frames still go by with the time scale at 0, but the tween gets no time from them and later
  // picks up from 5.
  run(1.0f);
  EXPECT_NEAR(obj.transform().localPosition().x, 5.0f, 1e-3f);
  world.time().setTimeScale(1);
  run(0.5f);
  EXPECT_EQ(obj.transform().localPosition().x, 10.0f);
}

TEST_F(TweenEngineTest, WorldAndLocalSpaceUnderAMovedParent) {
  SceneObject& inWorld = world.createObject("InWorld", &obj.transform());
  SceneObject& inLocal = world.createObject("InLocal", &obj.transform());
  tweens().move(inWorld, {10, 0, 0}, 1.0f, Space::World);
  tweens().move(inLocal, {10, 0, 0}, 1.0f, Space::Local);
  tweens().rotateAxis(inWorld, Axis::Y, 90.0f, 1.0f, Space::World);
  run(0.5f);
  // The parent moves halfway through, so a world tween that had turned its target into local
  // values at the start would miss it.
  obj.transform().setPosition({100, 0, 0});
  obj.transform().setEulerAngles({0, 30, 0});
  run(0.6f);
  const Vec3 w = inWorld.transform().position();
  EXPECT_NEAR(w.x, 10.0f, 1e-3f);
  EXPECT_NEAR(w.z, 0.0f, 1e-3f);
  EXPECT_NEAR(signedDeg(inWorld.transform().eulerAngles().y), 90.0f, 1e-2f);
  EXPECT_EQ(inLocal.transform().localPosition(), (Vec3{10, 0, 0}));
  const Vec3 l = inLocal.transform().position();  // the parent's turn carries it round
  // With the parent at x = 100 and turned 30 degrees, local (10, 0, 0) lands at about (108.66, 0,
  // -5).
  EXPECT_NEAR(l.x, 100.0f + 10.0f * std::cos(30.0f * kDegToRad), 1e-3f);
  EXPECT_NEAR(l.z, -10.0f * std::sin(30.0f * kDegToRad), 1e-3f);
}

TEST_F(TweenEngineTest, CompletionsMayStartAndStopTweens) {
  // Completions that grow the tables (and stop tweens later in the same walk) stay safe.
  std::vector<SceneObject*> crowd;
  for (int i = 0; i < 200; ++i) crowd.push_back(&world.createObject("C" + std::to_string(i)));
  int chained = 0;
  TweenId doomed = tweens().moveLocalX(*crowd[0], 1.0f, 0.2f);
  tweens().moveLocalX(obj, 1.0f, 0.1f).onComplete([&] {
    tweens().stop(doomed);
    // Starts 200 tweens from inside a completion, while the engine is still working through its
    // own.
    for (SceneObject* c : crowd) tweens().moveLocalY(*c, 1.0f, 0.1f).onComplete([&] { ++chained; });
    tweens().moveLocalX(obj, 2.0f, 0.1f);  // again on itself
  });
  run(0.5f);
  EXPECT_EQ(chained, 200);
  EXPECT_EQ(obj.transform().localPosition().x, 2.0f);
  EXPECT_EQ(crowd[0]->transform().localPosition().y, 1.0f);
  // Stopped at 0.1 s of 0.2 s, so x stays short of its target.
  EXPECT_LT(crowd[0]->transform().localPosition().x, 1.0f);
  EXPECT_EQ(tweens().count(), 0u);
}
