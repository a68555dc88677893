// The car's decorations: the stored garage choices shown on a small car and on the shipped
// limousine, and a damaged settings file falling back to the first choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/Keys.h"
#include "game/vehicle/CarScript.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MaterialTextures.h"
#include "platform/scene/SceneFiles.h"

using game::vehicle::CarScript;
using platform::SceneObject;
using platform::World;
using platform::render::MaterialTextures;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {

// The index of the one active child of `group`, or -1 when none or several are active.
int shownChoice(SceneObject& group) {
  // Doubles as the "none found" result. A second active child ends the search with -1 too, so a
  // choice left on beside the new one is never taken for a valid one.
  int shown = -1;
  for (int i = 0; i < group.transform().childCount(); ++i) {
    if (!group.transform().child(i).object().activeSelf()) continue;
    if (shown >= 0) return -1;
    shown = i;
  }
  return shown;
}

// A missing texture table or material entry gives an empty string, so the comparison with a paint
// name fails cleanly instead of reading through null.
std::string paintOf(World& world, const std::string& material) {
  const MaterialTextures* t = MaterialTextures::find(world);
  const std::string* name = t ? t->texture(material) : nullptr;
  return name ? *name : "";
}

// A car with four groups of `choices` inactive children each and three paints.
struct Dressing : ::testing::Test {
  World world;
  SceneObject& car = world.createObject("Limo");
  std::vector<SceneObject*> groups;
  // Same order as groups: balloons, ribbons, bouquets, flowers. dress() and the expected lists
  // rely on these positions.
  std::vector<platform::ObjectRef> refs;
  CarScript* script = nullptr;

  // The script is not added yet, so that a test can store settings or remove a group first.
  void SetUp() override {
    for (const char* name : {"Balloons", "Ribbons", "Bouquets", "Flowers"}) {
      SceneObject& g = world.createObject(name, &car.transform());
      // All choices begin inactive, so one found active was switched on by the script.
      for (int i = 0; i < 6; ++i)
        world.createObject("Choice" + std::to_string(i + 1), &g.transform()).setActive(false);
      groups.push_back(&g);
      refs.emplace_back(&g);
    }
  }
  // The fields are filled in after the component is added but before the frame, because the script
  // first dresses the car when it starts in that frame.
  void dress() {
    script = &car.addComponent<CarScript>();
    script->balloons = refs[0];
    script->ribbons = refs[1];
    script->bouqets = refs[2];
    script->flowers = refs[3];
    script->carMaterial = {"LimoPaint"};
    script->carTex = {{"Paint1"}, {"Paint2"}, {"Paint3"}};
    world.frame(1.0f / 60);
  }
  // Stored numbers count from 1, while shown() gives child indices from 0: a stored 2 is index 1.
  void store(int balloons, int ribbons, int bouquets, int flowers, int paint) {
    auto& s = world.settings();
    Prefs::set(s, Keys::Balloons, balloons);
    Prefs::set(s, Keys::Ribbons, ribbons);
    Prefs::set(s, Keys::Bouquets, bouquets);
    Prefs::set(s, Keys::Flowers, flowers);
    Prefs::set(s, Keys::Paint, paint);
  }
  std::vector<int> shown() {
    std::vector<int> out;
    for (SceneObject* g : groups) out.push_back(shownChoice(*g));
    return out;
  }
};

TEST_F(Dressing, NothingStoredShowsTheFirstChoicesAndPaint) {
  platform::LogCapture log;
  dress();
  EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(paintOf(world, "LimoPaint"), "Paint1");
  // A missing setting is normal and stays silent, unlike a stored 0, which is out of range and
  // warns.
  EXPECT_FALSE(log.contains(platform::LogLevel::Warning, "CarScript"));
}

TEST_F(Dressing, StoredChoicesPickTheirChildAndPaint) {
  // Covers both ends of the range: 1 gives index 0 and 6 gives index 5, the last of six children.
  store(2, 6, 4, 1, 3);
  dress();
  EXPECT_EQ(shown(), (std::vector<int>{1, 5, 3, 0}));
  EXPECT_EQ(paintOf(world, "LimoPaint"), "Paint3");
}

TEST_F(Dressing, ValuesOutsideTheirGroupShowTheFirstChoiceWithAWarning) {
  platform::LogCapture log;
  // Valid numbers are 1 to 6 for the groups and 1 to 3 for the paint. Each value is judged by
  // itself, so the good 2 for the flowers still shows index 1 beside three bad ones.
  store(0, 7, -3, 2, 4);  // paint 4 of three
  dress();
  EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0, 1}));
  EXPECT_EQ(paintOf(world, "LimoPaint"), "Paint1");
  EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "\"Balloons\" = 0"));
  EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "\"Ribbons\" = 7"));
  EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "\"Bouquets\" = -3"));
  EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "\"Paint\" = 4"));
  EXPECT_FALSE(log.contains("\"Flowers\""));
}

TEST_F(Dressing, DressAgainSwapsTheShownChoice) {
  store(3, 1, 1, 1, 2);
  dress();
  store(5, 1, 1, 1, 1);
  // Called directly with no frame after it, so the swap has to take effect at once. If the old
  // choice stayed active, shown() would give -1 for the balloons.
  script->Dress();
  EXPECT_EQ(shown(), (std::vector<int>{4, 0, 0, 0}));
  EXPECT_EQ(paintOf(world, "LimoPaint"), "Paint1");
}

TEST_F(Dressing, AMissingGroupIsSkippedWithAWarning) {
  platform::LogCapture log;
  store(2, 2, 2, 2, 2);
  world.destroy(*groups[1]);
  // Lets the destruction take place before the script starts. groups[1] must not be used from here
  // on, which is why only the first group is looked at and shown() is not called.
  world.frame(1.0f / 60);
  dress();
  EXPECT_EQ(shownChoice(*groups[0]), 1);
  EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "no decoration group for \"Ribbons\""));
}

// The shipped template: four groups of "None" and five looks, all hidden but the stored one.
TEST(LimousineDecorations, TemplateShowsTheStoredLooks) {
  World world;
  platform::scene::SceneFiles files{LIMO_ASSET_DIR};
  world.setSceneLoader(&files);
  // Stored before the limousine is made, so its first frame finds them. The other three groups
  // have nothing stored and fall back to the first choice.
  Prefs::set(world.settings(), Keys::Ribbons, 4);
  Prefs::set(world.settings(), Keys::Paint, 6);
  SceneObject* limo = world.instantiate("Prefabs/Limousine");
  ASSERT_NE(limo, nullptr);
  ASSERT_NE(limo->getComponent<CarScript>(), nullptr);
  world.frame(1.0f / 60);

  for (const char* name : {"Balloons", "Ribbons", "Bouquets", "Flowers"}) {
    SCOPED_TRACE(name);
    platform::Transform* g = limo->transform().find(std::string("Decorations/") + name);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->childCount(), 6);
    EXPECT_EQ(g->child(0).object().name(), "None");
    // "None" is an empty object, so choosing it shows no decoration while still counting as the
    // one active child.
    EXPECT_EQ(g->child(0).childCount(), 0);
    for (int i = 1; i < 6; ++i) EXPECT_GT(g->child(i).childCount(), 0);
    // The stored 4 is child index 3. Index 0 is "None" for the rest.
    EXPECT_EQ(shownChoice(g->object()), std::string(name) == "Ribbons" ? 3 : 0);
  }
  EXPECT_EQ(paintOf(world, "LimoPaint"), "Paint6");
}

}  // namespace
