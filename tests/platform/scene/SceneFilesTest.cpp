/*
 * Loads scene and template files from a test data folder into a World and checks the result:
 * object trees, field values, references, wake order and the messages for broken files. Probe
 * components, built by the loader, copy what they see in awake and append their path to a global
 * list that the fixture empties before each test. Loads go through the World, which logs a failure
 * and returns false, or straight to SceneFiles, which throws. A refused load must leave the
 * running scene as it was. The last test reads the asset catalogue on its own, without a World.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneDoc.h"
#include "platform/scene/SceneFiles.h"

namespace platform::scene {

namespace {
std::vector<std::string> gAwake;  // object paths, in the order their probes woke
}  // namespace

// Holds one field of every kind and notes what it saw in awake.
class TestSceneProbe : public Component {
 public:
  // From here to onClick, the fields are registered below, so a scene file can set them by name.
  // The defaults differ from the values most tests expect, which shows that the file's value
  // arrived.
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vec3 offset;
  Color tint;
  ObjectRef target;
  Ref<TestSceneProbe> peer;
  SpriteRef sprite;
  SoundRef sound;
  MaterialRef material;
  TemplateRef spawn;
  std::vector<ObjectRef> items;
  CallList onClick;

  // These counters and the seen values are not registered as fields, so only the probe's own
  // methods change them.
  int pings = 0;
  int updates = 0;
  int awakes = 0;
  // No tested count has this value, so a probe that never woke cannot pass for one that saw -4 or
  // 7.
  int seenCount = -100;
  std::string seenTarget;
  std::string seenPeerLabel;

  void awake() override {
    ++awakes;
    gAwake.push_back(object().path());
    // Copies taken now keep the state at wake time. A reference resolved only after awake would
    // leave "-" in the copy, even though the field itself looked right later.
    seenCount = count;
    seenTarget = target ? target->name() : "-";
    seenPeerLabel = peer ? peer->label : "-";
  }
  void update() override { ++updates; }
  void Ping() { ++pings; }
};

// The strings are the names used in the JSON. A misspelt one is refused: "speeed" in BadField
// matches no field, and "ResumeClickd" in BadCall matches no operation.
LIMO_COMPONENT(TestSceneProbe) {
  type.field("count", &TestSceneProbe::count)
      .field("speed", &TestSceneProbe::speed)
      .field("flag", &TestSceneProbe::flag)
      .field("label", &TestSceneProbe::label)
      .field("offset", &TestSceneProbe::offset)
      .field("tint", &TestSceneProbe::tint)
      .field("target", &TestSceneProbe::target)
      .field("peer", &TestSceneProbe::peer)
      .field("sprite", &TestSceneProbe::sprite)
      .field("sound", &TestSceneProbe::sound)
      .field("material", &TestSceneProbe::material)
      .field("spawn", &TestSceneProbe::spawn)
      .field("items", &TestSceneProbe::items)
      .field("onClick", &TestSceneProbe::onClick)
      .op("Ping", &TestSceneProbe::Ping);
}

// Makes children from a template in its awake, as builder components do.
class TestSceneSpawner : public Component {
 public:
  TemplateRef spawn;
  int count = 0;
  void awake() override {
    // Runs while the scene around it is still waking, so the loader is entered again from inside a
    // load. The new objects become children of the spawner.
    for (int i = 0; i < count; ++i) world().instantiate(spawn.name, &transform());
  }
};

LIMO_COMPONENT(TestSceneSpawner) {
  type.field("spawn", &TestSceneSpawner::spawn).field("count", &TestSceneSpawner::count);
}

namespace {

class SceneFilesTest : public ::testing::Test {
 protected:
  // The last folder of this root, "basic", is also how the paths in the error messages begin.
  SceneFilesTest() : files(std::string(LIMO_TEST_DATA) + "/scenes/basic") {
    world.setSceneLoader(&files);
    gAwake.clear();
  }

  // Returns the live component, not a copy, so a test can hold it and watch its counters move from
  // frame to frame.
  TestSceneProbe& probe(std::string_view path) {
    SceneObject* o = world.findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    auto* p = o ? o->getComponent<TestSceneProbe>() : nullptr;
    EXPECT_NE(p, nullptr) << path;
    return *p;
  }

  // Keeps the World's root order, so comparing the result checks order as well as names.
  std::vector<std::string> rootNames() const {
    std::vector<std::string> out;
    for (Transform* t : world.rootTransforms()) out.push_back(t->object().name());
    return out;
  }

  // The World holds a plain pointer to the loader. Members are destroyed in reverse order, so
  // declaring files first keeps it alive until the World is gone.
  SceneFiles files;
  World world;
};

TEST_F(SceneFilesTest, SceneListComesFromTheCatalogueInBuildOrder) {
  auto names = files.sceneNames();
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "Main");
  EXPECT_EQ(names[1], "Other");
  // Loading through the World also records the current scene, whose index is its place in the
  // catalogue's list.
  ASSERT_TRUE(world.loadSceneNow("Main"));
  EXPECT_EQ(world.currentSceneIndex(), 0);
}

TEST_F(SceneFilesTest, LoadsHierarchyTransformsTagsAndActiveFlags) {
  files.loadScene(world, "Main");
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"Canvas", "Player", "Coins", "Music"}));

  SceneObject* canvas = world.findByPath("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->tag(), "UI");
  ASSERT_EQ(canvas->transform().childCount(), 2);
  EXPECT_EQ(canvas->transform().child(0).object().name(), "Dialog");
  EXPECT_EQ(canvas->transform().child(1).object().name(), "Button");

  SceneObject* dialog = world.findByPath("Canvas/Dialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(dialog->tag(), "Untagged");
  EXPECT_EQ(dialog->transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(dialog->transform().localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(dialog->transform().localScale(), (Vec3{2, 2, 2}));
  // Menu counts as inactive in the hierarchy because its parent Dialog is switched off.
  EXPECT_FALSE(world.findByPath("Canvas/Dialog/Menu")->activeInHierarchy());
  EXPECT_TRUE(world.findByPath("Music")->survivesLoads());
  EXPECT_FALSE(canvas->survivesLoads());
  // Disabled components are built disabled.
  EXPECT_FALSE(probe("Player").enabled());
  EXPECT_TRUE(probe("Canvas/Button").enabled());
}

TEST_F(SceneFilesTest, FieldValuesAndReferencesResolveInsideTheFile) {
  files.loadScene(world, "Main");
  TestSceneProbe& b = probe("Canvas/Button");
  EXPECT_EQ(b.label, "button");
  EXPECT_EQ(b.count, -4);
  EXPECT_FLOAT_EQ(b.speed, 2.5f);
  EXPECT_TRUE(b.flag);
  EXPECT_EQ(b.offset, (Vec3{1, 0, 0}));
  EXPECT_EQ(b.tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(b.sprite.name, "Dot");
  EXPECT_EQ(b.sound.name, "Click");
  EXPECT_EQ(b.material.name, "Road");
  EXPECT_EQ(b.spawn.name, "Prefabs/Coin");
  // To an inactive object, and forward to objects and components later in the file.
  EXPECT_EQ(b.target.get(), world.findByPath("Canvas/Dialog"));
  // Comparing addresses proves that the reference reached that very component, not another probe
  // with equal values.
  EXPECT_EQ(b.peer.get(), &probe("Player"));
  ASSERT_EQ(b.items.size(), 3u);
  EXPECT_EQ(b.items[0].get(), world.findByPath("Player"));
  EXPECT_EQ(b.items[1].get(), world.findByPath("Canvas/Dialog/Menu"));
  EXPECT_EQ(b.items[2].get(), world.findByPath("Coins/Coin1/Shine"));  // into a template instance
  EXPECT_EQ(probe("Player").target.get(), world.findByPath("Player/Camera"));

  // Bound calls reach an inactive panel, then show it.
  ASSERT_EQ(b.onClick.size(), 2u);
  // Menu's probe has not woken at this point, yet its Ping still runs. A bound call does not wait
  // for its target to be active.
  invokeAll(b.onClick);
  EXPECT_EQ(probe("Canvas/Dialog/Menu").pings, 1);
  EXPECT_TRUE(world.findByPath("Canvas/Dialog")->activeInHierarchy());
}

TEST_F(SceneFilesTest, EveryAwakeSeesEveryFieldAlreadySetAndRunsInSceneOrder) {
  files.loadScene(world, "Main");
  TestSceneProbe& b = probe("Canvas/Button");
  EXPECT_EQ(b.seenCount, -4);
  EXPECT_EQ(b.seenTarget, "Dialog");
  EXPECT_EQ(b.seenPeerLabel, "player");          // set on an object further down the file
  EXPECT_EQ(probe("Coins/Coin1").seenCount, 7);  // the instance's override, not the template's 1
  // Inactive objects (Dialog/Menu, the second coin) have not woken.
  EXPECT_EQ(gAwake, (std::vector<std::string>{"Canvas/Button", "Player", "Coins/Coin1", "Coins/Coin1/Shine",
                                              "Music"}));
  EXPECT_EQ(probe("Canvas/Dialog/Menu").awakes, 0);
}

TEST_F(SceneFilesTest, TemplateInstancesTakeOverridesAndPointInsideThemselves) {
  files.loadScene(world, "Main");
  SceneObject* c1 = world.findByPath("Coins/Coin1");
  SceneObject* c2 = world.findByPath("Coins/Coin");  // unnamed instance keeps the template's name
  ASSERT_NE(c1, nullptr);
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c1->tag(), "Pickup");
  EXPECT_EQ(c1->transform().localPosition(), (Vec3{5, 0, 0}));
  EXPECT_FALSE(c2->activeSelf());
  // Both coins come from one template whose count is 1. The override gives Coin1 its 7 and leaves
  // the other coin at 1, while label, not overridden, still comes from the template.
  EXPECT_EQ(probe("Coins/Coin1").count, 7);
  EXPECT_EQ(probe("Coins/Coin").count, 1);
  EXPECT_EQ(probe("Coins/Coin1").label, "coin");
  // "Coin/Shine" in the template means each instance's own child, whatever the instance is called.
  EXPECT_EQ(probe("Coins/Coin1").target.get(), world.findByPath("Coins/Coin1/Shine"));
  EXPECT_EQ(probe("Coins/Coin").target.get(), world.findByPath("Coins/Coin/Shine"));
  // The way back up: the child's reference to the template's root lands on the instance, though
  // that is now called Coin1.
  EXPECT_EQ(probe("Coins/Coin1/Shine").target.get(), c1);
  // Without an override, peer keeps the template's meaning and stays inside the instance. Compare
  // Coin1 below, where the same field leads out to the scene.
  EXPECT_EQ(probe("Coins/Coin").peer.get(), &probe("Coins/Coin/Shine"));
  // An override's path is the instancing file's: "Player" is the scene's root.
  EXPECT_EQ(probe("Coins/Coin1").peer.get(), &probe("Player"));
}

TEST_F(SceneFilesTest, SurvivorsOutliveALoadAndTheSameSceneLoadsTwice) {
  ASSERT_TRUE(world.loadSceneNow("Main"));
  // A ref turns false once its object is destroyed, so it can be tested after a load where a raw
  // pointer would dangle.
  ObjectRef music = world.findByPath("Music")->ref();
  ObjectRef canvas = world.findByPath("Canvas")->ref();
  const size_t objects = world.objectCount();

  ASSERT_TRUE(world.loadSceneNow("Other"));
  EXPECT_TRUE(music);
  EXPECT_FALSE(canvas);
  // The survivor stands before the roots of the newly loaded scene.
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"Music", "Floor"}));
  EXPECT_EQ(world.currentScene(), "Other");

  // Back to Main twice: fresh objects each time; the survivor stays as it is.
  ASSERT_TRUE(world.loadSceneNow("Main"));
  ObjectRef canvas2 = world.findByPath("Canvas")->ref();
  ASSERT_TRUE(world.loadSceneNow("Main"));
  EXPECT_FALSE(canvas2);
  EXPECT_TRUE(music);
  // With N objects in Main, Other keeps one Music. The next Main makes 1 + N, and the one after it
  // clears all but two Musics and adds N again, giving N + 2.
  EXPECT_EQ(world.objectCount(), objects + 2);  // each load of Main adds a Music that survives
  EXPECT_EQ(probe("Coins/Coin1").target.get(), world.findByPath("Coins/Coin1/Shine"));
  world.frame(1.0f / 60);
  world.frame(1.0f / 60);
  EXPECT_GT(probe("Canvas/Button").updates, 0);
}

TEST_F(SceneFilesTest, InstantiateMakesFreshAwakeInstances) {
  SceneObject& holder = world.createObject("Holder");
  SceneObject* a = world.instantiate("Prefabs/Coin", &holder.transform());
  SceneObject* b = world.instantiate("Prefabs/Coin", &holder.transform());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(&a->transform().parent()->object(), &holder);
  auto* pa = a->getComponent<TestSceneProbe>();
  auto* pb = b->getComponent<TestSceneProbe>();
  // Each instance points at its own child, so neither shares a reference with the other or with
  // the parsed template.
  EXPECT_EQ(pa->target.get(), &a->transform().child(0).object());
  EXPECT_EQ(pb->target.get(), &b->transform().child(0).object());
  EXPECT_EQ(pa->awakes, 1);  // awake ran before instantiate returned
  EXPECT_EQ(pa->seenTarget, "Shine");
  // Parsed once, however often it is instanced.
  EXPECT_EQ(files.templateDoc("Prefabs/Coin").get(), files.templateDoc("Prefabs/Coin").get());

  LogCapture log;
  // Through the World an unknown template gives null and a logged error.
  EXPECT_EQ(world.instantiate("Prefabs/Nope"), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "unknown template \"Prefabs/Nope\""));
  const size_t objects = world.objectCount();
  // Straight from the loader the failure is thrown instead. The unchanged object count shows that
  // no half-built instance stays behind.
  EXPECT_THROW(files.instantiate(world, "Cycle/A", nullptr), std::runtime_error);
  EXPECT_EQ(world.objectCount(), objects);
}

TEST_F(SceneFilesTest, ComponentsMayInstanceChildrenInTheirAwake) {
  ASSERT_TRUE(world.loadSceneNow("Spawn"));
  SceneObject* spawner = world.findByPath("Spawner");
  ASSERT_EQ(spawner->transform().childCount(), 2);
  auto* coin = spawner->transform().child(1).object().getComponent<TestSceneProbe>();
  // Exactly one: the child is not woken a second time when the load goes on through its own
  // awakes.
  EXPECT_EQ(coin->awakes, 1);
  EXPECT_EQ(coin->seenTarget, "Shine");
}

struct BadCase {
  const char* scene;
  // Each part is searched for on its own, so the wording between them and their order may change
  // freely.
  std::vector<const char*> parts;  // each must appear in the message
};

TEST_F(SceneFilesTest, AWrongSceneIsRefusedWithFileObjectAndFieldAndTheOldSceneRunsOn) {
  // A message names the file where the mistake stands, even if the scene only reached it through a
  // template. Cycle points into Cycle/B.json, and BadInTemplate names Broken.json first, then the
  // scene object that instanced it.
  const std::vector<BadCase> cases = {
      {"Nope", {"unknown scene \"Nope\"", "basic/catalogue.json"}},
      {"Missing", {"basic/scenes/Missing.json", "cannot read"}},
      {"BadSyntax", {"basic/scenes/BadSyntax.json:3:", "JSON syntax error"}},
      {"BadComponent",
       {"basic/scenes/BadComponent.json", "object \"Root/Child\"",
        "unknown component type \"TestSceneNope\""}},
      {"BadField",
       {"basic/scenes/BadField.json", "object \"Root\"", "component TestSceneProbe", "field \"speeed\"",
        "no such field"}},
      {"BadType",
       {"basic/scenes/BadType.json", "object \"Root\"", "field \"count\"", "expected integer", "\"three\""}},
      {"BadRef",
       {"basic/scenes/BadRef.json", "object \"Root\"", "field \"target\"", "no object \"Root/Missing\""}},
      {"BadSprite",
       {"basic/scenes/BadSprite.json", "object \"Root\"", "field \"sprite\"", "unknown sprite \"Nope\""}},
      {"BadTemplate",
       {"basic/scenes/BadTemplate.json", "object \"Root/Thing\"", "unknown template \"Prefabs/Nope\""}},
      {"Cycle",
       {"basic/templates/Cycle/B.json", "object \"B/Deep/A\"",
        "template cycle Cycle/A -> Cycle/B -> Cycle/A"}},
      {"BadCall",
       {"basic/scenes/BadCall.json", "object \"Canvas/Pause/Resume\"", "component TestSceneProbe",
        "field \"onClick\"", "no component of \"Canvas/Pause\" has operation \"ResumeClickd\""}},
      {"Ambiguous", {"basic/scenes/Ambiguous.json", "field \"target\"", "\"Root/Twin\" is ambiguous"}},
      {"BadDuplicate", {"basic/scenes/BadDuplicate.json", "key \"count\" given twice"}},
      {"BadInTemplate",
       {"basic/templates/Prefabs/Broken.json", "object \"Broken/Part\"", "field \"peer\"",
        "no object \"Broken/Nothing\"",
        "instanced at basic/scenes/BadInTemplate.json: object \"Holder/B1\""}},
      {"BadSurvivor", {"basic/scenes/BadSurvivor.json", "object \"Root/Inner\"", "survivesLoads"}},
      {"BadOverride",
       {"basic/scenes/BadOverride.json", "overrides of TestSceneSpawner", "has no TestSceneSpawner"}},
  };
  // A good scene has to be running first. Its counts and its button probe are the baseline that
  // every refused load below is compared with.
  ASSERT_TRUE(world.loadSceneNow("Main"));
  world.frame(1.0f / 60);
  const size_t objects = world.objectCount();
  const size_t components = world.componentCount();
  // This reference is held across all the cases, so it also relies on refused loads leaving the
  // old objects in place.
  TestSceneProbe& button = probe("Canvas/Button");
  const size_t awakes = gAwake.size();

  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.scene);
    std::string message;
    try {
      // Called on the loader itself, because the exception's text is what gets checked.
      files.loadScene(world, c.scene);
    } catch (const std::runtime_error& e) {
      message = e.what();
    }
    // An empty message means that nothing was thrown and the scene was loaded. The test stops
    // there, since the old scene can no longer serve as the baseline.
    ASSERT_FALSE(message.empty()) << "loaded";
    for (const char* part : c.parts) EXPECT_NE(message.find(part), std::string::npos) << message;

    // Untouched: nothing added, nothing gone, nothing woke, and it still runs.
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(world.componentCount(), components);
    EXPECT_EQ(gAwake.size(), awakes);
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Canvas", "Player", "Coins", "Music"}));
    int before = button.updates;
    world.frame(1.0f / 60);
    // Exactly one more update per frame: the old scene neither stalled nor runs twice.
    EXPECT_EQ(button.updates, before + 1);
  }

  LogCapture log;
  // The same kind of failure through the World: the exception becomes a false result and a log
  // entry, and the current scene keeps its name.
  EXPECT_FALSE(world.loadSceneNow("BadRef"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "no object \"Root/Missing\""));
  EXPECT_EQ(world.currentScene(), "Main");
}

TEST(AssetCatalogueTest, RefusesWrongEntriesAndKeepsEachEntryWhole) {
  const std::string root = std::string(LIMO_TEST_DATA) + "/scenes/basic";
  AssetCatalogue c = AssetCatalogue::load(root, "basic/catalogue.json");
  ASSERT_NE(c.sound("Click"), nullptr);
  // The entry is kept as its whole JSON, so keys beyond the name, such as "synth", can still be
  // read from it.
  EXPECT_NE(c.sound("Click")->dump().find("\"synth\""), std::string::npos);
  // Names are looked up by kind: Click is a sound, so no sprite answers to it.
  EXPECT_EQ(c.sprite("Click"), nullptr);
  EXPECT_EQ(c.sceneIndex("Other"), 1);

  // Each text breaks one rule, paired with a piece of the message it must cause. The material case
  // needs the root folder, because a listed file must exist there.
  const std::vector<std::pair<const char*, const char*>> bad = {
      {R"({"scenes": ["A", "A"]})", "\"A\" listed twice"},
      {R"({"sprites": [{"name": "S"}, {"name": "S"}]})", "\"S\" listed twice"},
      {R"({"sounds": [{"synth": {}}]})", "needs a \"name\""},
      {R"({"materials": [{"name": "M", "file": "nothing/here.png"}]})", "no file \"nothing/here.png\""},
      {R"({"sprite": []})", "unknown key \"sprite\""},
      {R"({"scenes": ["../x"]})", "bad scene name"},
      {R"({"scenes": [)", "JSON syntax error"},
  };
  for (auto [text, part] : bad) {
    SCOPED_TRACE(text);
    try {
      AssetCatalogue::parse(text, root, "c.json");
      // Records the failure without throwing, so the remaining texts are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace platform::scene
