/*
 * Drives a World frame by frame and checks which calls components receive and in what order, what
 * handles read after a destroy, lookups, transforms, fixed steps, scene loading and random
 * numbers. The lifecycle tests attach a Probe that writes its calls as text to a Journal owned by
 * the test, then run frames and compare the list, its counts or its positions. The journal reaches
 * a Probe through currentJournal at construction, because awake can run before addComponent
 * returns. A journal must be declared before its world so that it is destroyed after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

// Records every lifecycle call as "name.call".
struct Journal {
  // Kept in the order of the calls. Tests clear it between phases so that counts and positions
  // cover the latest phase only.
  std::vector<std::string> calls;
  void add(const std::string& s) { calls.push_back(s); }
  int count(const std::string& s) const {
    int n = 0;
    // The comparison yields 0 or 1, so the sum is the number of exact matches.
    for (auto& c : calls) n += c == s;
    return n;
  }
  // Gives the position of the first match only. An absent entry yields SIZE_MAX and so sorts after
  // every recorded one.
  size_t indexOf(const std::string& s) const {
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i] == s) return i;
    return SIZE_MAX;
  }
};

// Probes made while a test runs write to that test's journal.
Journal* currentJournal = nullptr;

struct Probe : Component {
  // Read once, at construction: either currentJournal is set before addComponent, or j is assigned
  // before the first callback runs.
  Journal* j = currentJournal;
  std::string id;
  // Falls back to the object's name while id is empty. addProbe sets id only after addComponent
  // returns, so calls made during the adding carry the object's name.
  std::string tag() const { return id.empty() ? object().name() : id; }
  void awake() override { j->add(tag() + ".awake"); }
  void onEnable() override { j->add(tag() + ".onEnable"); }
  void start() override { j->add(tag() + ".start"); }
  void update() override { j->add(tag() + ".update"); }
  void fixedUpdate() override { j->add(tag() + ".fixedUpdate"); }
  void lateUpdate() override { j->add(tag() + ".lateUpdate"); }
  void onDisable() override { j->add(tag() + ".onDisable"); }
  void onDestroy() override { j->add(tag() + ".onDestroy"); }
};

// Points currentJournal at the journal first, since on an active object awake and onEnable are
// recorded while addComponent is still running.
Probe& addProbe(SceneObject& o, Journal& j, std::string id = {}) {
  currentJournal = &j;
  auto& p = o.addComponent<Probe>();
  p.id = std::move(id);
  return p;
}

constexpr float kFrame = 1.0f / 60;

}  // namespace

TEST(Lifecycle, AwakeEnableThenStartNextFrameThenUpdates) {
  Journal j;  // outlives the world, whose teardown still reports
  World w;
  SceneObject* a;
  {
    // The scope holds awake and onEnable back until it closes, which leaves time to set j after
    // the component has been added.
    World::BuildScope scope(w);
    a = &w.createObject("A");
    a->addComponent<Probe>().j = &j;
  }
  EXPECT_EQ(j.calls, (std::vector<std::string>{"A.awake", "A.onEnable"}));
  w.frame(kFrame);
  // Positions 0 and 1 are awake and onEnable, so start is the first call the frame adds.
  EXPECT_EQ(j.indexOf("A.start"), 2u);
  EXPECT_LT(j.indexOf("A.start"), j.indexOf("A.update"));
  EXPECT_LT(j.indexOf("A.update"), j.indexOf("A.lateUpdate"));
  w.frame(kFrame);
  EXPECT_EQ(j.count("A.start"), 1);
  EXPECT_EQ(j.count("A.update"), 2);
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
  Journal j;  // outlives the world, whose teardown still reports
  World w;
  SceneObject& a = w.createObject("A");
  // Switched off before the probe is added, so the adding itself triggers no callback.
  a.setActive(false);
  addProbe(a, j);
  w.frame(kFrame);
  EXPECT_TRUE(j.calls.empty());
  a.setActive(true);
  EXPECT_EQ(j.calls, (std::vector<std::string>{"A.awake", "A.onEnable"}));
  a.setActive(false);
  a.setActive(true);
  EXPECT_EQ(j.count("A.awake"), 1);
  // Two enables: the first activation and the one after the switch-off. Awake belongs to the first
  // alone.
  EXPECT_EQ(j.count("A.onEnable"), 2);
  EXPECT_EQ(j.count("A.onDisable"), 1);
}

TEST(Lifecycle, ActivationFollowsTheHierarchy) {
  Journal j;  // outlives the world, whose teardown still reports
  World w;
  SceneObject& parent = w.createObject("P");
  SceneObject& child = w.createObject("C", &parent.transform());
  addProbe(child, j);
  // Drops the awake and onEnable from the adding, so the comparison below sees only what the
  // parent's change causes.
  j.calls.clear();
  parent.setActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(j.calls, (std::vector<std::string>{"C.onDisable"}));
  child.setActive(false);
  parent.setActive(true);  // the child stays off: it is inactive itself
  EXPECT_EQ(j.count("C.onEnable"), 0);
  child.setActive(true);
  EXPECT_EQ(j.count("C.onEnable"), 1);
}

TEST(Lifecycle, SiblingOrderIsCallOrder) {
  Journal j;  // outlives the world, whose teardown still reports
  World w;
  SceneObject& root = w.createObject("R");
  SceneObject& b = w.createObject("B", &root.transform());
  SceneObject& a = w.createObject("A", &root.transform());
  addProbe(b, j);
  addProbe(a, j);
  w.frame(kFrame);
  EXPECT_LT(j.indexOf("B.update"), j.indexOf("A.update"));
  // B was created first and got its probe first, so A can only lead now because of its sibling
  // index.
  a.transform().setSiblingIndex(0);
  // indexOf finds first matches, so without the clear it would still report the order of the
  // earlier frame.
  j.calls.clear();
  w.frame(kFrame);
  EXPECT_LT(j.indexOf("A.update"), j.indexOf("B.update"));
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateButStillAwakes) {
  Journal j;  // outlives the world, whose teardown still reports
  World w;
  SceneObject* a;
  {
    World::BuildScope scope(w);
    a = &w.createObject("A");
    auto& p = a->addComponent<Probe>();
    p.j = &j;
    // Disabled before the scope closes, hence before awake: awake still runs, but onEnable, start
    // and update wait until the component is enabled.
    p.setEnabled(false);
  }
  w.frame(kFrame);
  EXPECT_EQ(j.calls, (std::vector<std::string>{"A.awake"}));
  a->getComponent<Probe>()->setEnabled(true);
  w.frame(kFrame);
  EXPECT_EQ(j.count("A.onEnable"), 1);
  EXPECT_EQ(j.count("A.start"), 1);
  EXPECT_EQ(j.count("A.update"), 1);
}

TEST(Lifecycle, DestroyIsDeferredAndHandlesReadEmpty) {
  Journal j;  // outlives the world, whose teardown still reports
  World w;
  SceneObject& a = w.createObject("A");
  SceneObject& child = w.createObject("Child", &a.transform());
  Probe& p = addProbe(a, j);
  addProbe(child, j);
  // Handles to the destroyed object, to its child and to a component on it; all three must read
  // empty afterwards.
  ObjectRef ra(&a), rc(&child);
  Ref<Probe> rp(&p);
  w.frame(kFrame);

  struct Killer : Component {
    ObjectRef victim;
    bool seenAfter = false;
    void update() override {
      // The handle reads empty once the victim is gone, and later updates must stop here before
      // dereferencing it.
      if (!victim) return;
      world().destroy(*victim);
      seenAfter = static_cast<bool>(victim);  // still there until the frame ends
    }
  };
  SceneObject& k = w.createObject("K");
  auto& killer = k.addComponent<Killer>();
  killer.victim = ra;
  w.frame(kFrame);  // starts the killer
  w.frame(kFrame);  // it destroys A during update
  EXPECT_TRUE(killer.seenAfter);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rp);
  EXPECT_EQ(j.count("A.onDestroy"), 1);
  // The child was never passed to destroy: it goes with its parent, and its onDestroy runs exactly
  // once.
  EXPECT_EQ(j.count("Child.onDestroy"), 1);
  EXPECT_LT(j.indexOf("A.onDisable"), j.indexOf("A.onDestroy"));
  // A slot reused by a new object does not revive the old handle.
  w.createObject("New");
  EXPECT_FALSE(ra);
}

TEST(Lifecycle, TreeChangesDuringAWalkAreSafe) {
  // A component that, during update, makes children, re-parents and destroys objects.
  struct Churn : Component {
    int frames = 0;
    void update() override {
      ++frames;
      World& w = world();
      // Adds a child to the very object whose update is running, then moves it out to the top
      // level and destroys it, all within one call.
      SceneObject& made = w.createObject("Made", &transform());
      made.transform().setParent(nullptr);
      w.destroy(made);
      // The first frame moves Other under this object. Later frames find it there and set the same
      // parent again.
      if (SceneObject* other = w.find("Other")) other->transform().setParent(&transform());
    }
  };
  World w;
  SceneObject& a = w.createObject("A");
  auto& churn = a.addComponent<Churn>();
  w.createObject("Other");
  for (int i = 0; i < 5; ++i) w.frame(kFrame);
  EXPECT_EQ(churn.frames, 5);  // started in the first frame
  EXPECT_NE(a.transform().find("Other"), nullptr);
  // Five were made, one per frame, and each is gone once its frame has ended.
  EXPECT_EQ(w.findAllByName("Made", true).size(), 0u);
}

TEST(Lifecycle, FindActiveOnlyButChildPathFindsInactive) {
  World w;
  SceneObject& canvas = w.createObject("Canvas");
  SceneObject& dialog = w.createObject("Dialog", &canvas.transform());
  SceneObject& menu = w.createObject("Menu", &dialog.transform());
  menu.setTag("Finish");
  // Menu keeps its own active flag but is now inactive through its parent. Lookups by name and tag
  // skip it, while those that follow a path still reach it.
  dialog.setActive(false);
  EXPECT_EQ(w.find("Menu"), nullptr);
  EXPECT_EQ(w.findWithTag("Finish"), nullptr);
  EXPECT_EQ(canvas.transform().find("Dialog/Menu"), &menu.transform());
  EXPECT_EQ(w.findByPath("Canvas/Dialog/Menu"), &menu);
  dialog.setActive(true);
  EXPECT_EQ(w.find("Menu"), &menu);
  // A name with slashes is followed as a path, here through active objects only.
  EXPECT_EQ(w.find("Canvas/Dialog/Menu"), &menu);
  EXPECT_EQ(w.findWithTag("Finish"), &menu);
}

TEST(Transform, ParentChangeKeepsOrResetsWorldPose) {
  World w;
  SceneObject& p = w.createObject("P");
  p.transform().setPosition({10, 0, 0});
  p.transform().setEulerAngles({0, 90, 0});
  p.transform().setLocalScale({2, 2, 2});
  SceneObject& c = w.createObject("C");
  c.transform().setPosition({1, 2, 3});

  // Keeping the world pose means new local values: the offset (-9, 2, 3) is turned back by 90
  // degrees and halved to (-1.5, 1, -4.5), and the local scale becomes 0.5 to cancel the parent's
  // 2.
  c.transform().setParent(&p.transform(), true);
  Vec3 kept = c.transform().position();
  EXPECT_NEAR(kept.x, 1, 1e-4);
  EXPECT_NEAR(kept.y, 2, 1e-4);
  EXPECT_NEAR(kept.z, 3, 1e-4);
  EXPECT_NEAR(c.transform().lossyScale().x, 1, 1e-4);

  // Back at the top level with the pose kept, the local position is (1, 2, 3) again, which the
  // next call takes over unchanged.
  c.transform().setParent(nullptr, true);
  c.transform().setParent(&p.transform(), false);  // local (1,2,3) now under the parent
  Vec3 moved = c.transform().position();
  // Parent yawed 90: local +z maps to world +x; scaled by 2.
  EXPECT_NEAR(moved.x, 10 + 3 * 2, 1e-3);
  EXPECT_NEAR(moved.y, 2 * 2, 1e-3);
  // Local +x maps to world -z under this yaw, so the local x of 1 ends up at -2.
  EXPECT_NEAR(moved.z, -1 * 2, 1e-3);
  // An object's own position is the origin of its local space.
  EXPECT_NEAR(c.transform().inverseTransformPoint(c.transform().position()).x, 0, 1e-4);
}

TEST(Transform, LookAtTurnsForwardToTarget) {
  World w;
  SceneObject& o = w.createObject("O");
  o.transform().setPosition({0, 0, 0});
  o.transform().lookAt({5, 0, 0});
  // Forward is +z without rotation, so facing +x takes a yaw of 90.
  EXPECT_NEAR(o.transform().eulerAngles().y, 90, 1e-3);
  EXPECT_NEAR(o.transform().forward().x, 1, 1e-4);
}

TEST(FrameLoop, FixedStepsOwedByScaledTime) {
  World w;
  struct Counter : Component {
    int fixed = 0;
    void fixedUpdate() override { ++fixed; }
  };
  auto& c = w.createObject("C").addComponent<Counter>();
  w.frame(kFrame);  // start
  // Only differences are compared, so steps already run in the starting frame do not count.
  int base = c.fixed;
  for (int i = 0; i < 60; ++i) w.frame(kFrame);
  EXPECT_EQ(c.fixed - base, 50);  // one simulated second: 50 steps of 0.02 s

  // Sixty frames now make 0.1 s of game time, which is 5 steps of 0.02 s.
  w.time().setTimeScale(0.1f);
  base = c.fixed;
  for (int i = 0; i < 60; ++i) w.frame(kFrame);
  EXPECT_EQ(c.fixed - base, 5);

  w.time().setTimeScale(1);
  base = c.fixed;
  w.frame(1.0f);  // a long hitch: game time is capped at a third of a second
  // 0.333 s is 16 steps and a bit; with what was left over from before, 16 or 17.
  EXPECT_GE(c.fixed - base, 16);
  EXPECT_LE(c.fixed - base, 17);
  EXPECT_NEAR(w.time().deltaTime(), 0.3333f, 1e-3);
  // The cap applies to game time only; the unscaled value still reports the whole second.
  EXPECT_NEAR(w.time().unscaledDeltaTime(), 1.0f, 1e-6);
}

TEST(FrameLoop, SceneLoadRequestedDuringFrameHappensAfterLateUpdate) {
  struct Loader : SceneLoader {
    std::vector<std::string> names{"One", "Two"};
    std::vector<std::string> loads;
    std::vector<std::string> sceneNames() const override { return names; }
    void loadScene(World& w, const std::string& name) override {
      // Thrown before anything is unloaded, so a failed load leaves the current scene in place.
      if (name == "Bad") throw std::runtime_error("no scene named \"Bad\"");
      // Must come before the new root is created, or the unload would take that root away too.
      w.unloadScene();
      loads.push_back(name);
      w.createObject(name + "Root");
    }
    SceneObject& instantiate(World& w, const std::string& n, Transform* p) override {
      return w.createObject(n, p);
    }
  };
  World w;
  Loader loader;
  w.setSceneLoader(&loader);
  ASSERT_TRUE(w.loadSceneNow("One"));
  SceneObject& keeper = w.createObject("AdsManager");
  // Without this mark the unload in the loader would remove the object together with OneRoot.
  keeper.setSurvivesLoads(true);
  ObjectRef oneRoot(w.find("OneRoot"));
  int loadedCalls = 0;
  w.onSceneLoaded({}, [&] { ++loadedCalls; });

  w.loadScene("Two");
  w.frame(kFrame);
  EXPECT_EQ(w.currentScene(), "Two");
  // The index is the position in sceneNames: One is 0, Two is 1.
  EXPECT_EQ(w.currentSceneIndex(), 1);
  EXPECT_FALSE(oneRoot);
  EXPECT_NE(w.find("AdsManager"), nullptr);
  EXPECT_EQ(loadedCalls, 1);

  LogCapture log;
  w.loadScene("Bad");
  w.frame(kFrame);
  EXPECT_EQ(w.currentScene(), "Two");
  EXPECT_NE(w.find("TwoRoot"), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "no scene named \"Bad\""));

  w.reloadScene();
  w.frame(kFrame);
  EXPECT_EQ(loader.loads.back(), "Two");
  // One call for Two and one for its reload; the failed load of Bad added none.
  EXPECT_EQ(loadedCalls, 2);
}

TEST(Random, SeededAndInRange) {
  // Equal seeds give equal sequences only while both generators make the same draws in the same
  // order.
  Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    int x = a.rangeInt(3, 7);
    EXPECT_EQ(x, b.rangeInt(3, 7));
    EXPECT_GE(x, 3);
    // The upper bound is excluded for integers, while the float check below admits both ends.
    EXPECT_LT(x, 7);
    float f = a.rangeFloat(-2, 2);
    // The result is not needed, but the draw keeps b in step with a for the next round.
    b.rangeFloat(-2, 2);
    EXPECT_GE(f, -2);
    EXPECT_LE(f, 2);
    EXPECT_LE(a.insideUnitSphere().length(), 1.0f);
    b.insideUnitSphere();
  }
  // An empty range yields its lower bound.
  EXPECT_EQ(a.rangeInt(5, 5), 5);
}
