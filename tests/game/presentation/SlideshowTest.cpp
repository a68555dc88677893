// The background slideshows: one pan, fade and swap cycle told on the plain background, the
// draws that never repeat, the short-list mend, and the level-intro panels' resets with their
// captions, stars and streamed pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/presentation/BGAnimationScript.h"
#include "game/presentation/BgChange.h"
#include "game/presentation/LevelIntroAnimationScript.h"
#include "game/presentation/LevelIntroAnimationSpriteScript.h"
#include "game/state/Keys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/device/PictureRequest.h"
#include "platform/device/Services.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Picture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

using namespace game::presentation;
using platform::SceneObject;
using platform::World;
using platform::anim::Animator;
namespace Prefs = game::state::Prefs;
namespace Keys = game::state::Keys;

namespace {

// A panel with two pictures: "Bg1" and, drawn on top, "Bg2", each with a fade animator.
struct Panel : ::testing::Test {
  World world;
  SceneObject& panel = world.createObject("Panel");
  SceneObject* bg1 = nullptr;
  SceneObject* bg2 = nullptr;

  // The graphic type is a parameter because the streamed panel draws with RawImage and the others
  // with Image. Creation order matters: Bg1 becomes sibling 0 and Bg2 sibling 1, which puts Bg2 on
  // top.
  template <typename Graphic>
  void pictures() {
    // Walks the addresses of the two members, so one loop body both names each object and stores
    // its pointer.
    for (SceneObject** bg : {&bg1, &bg2}) {
      SceneObject& o = world.createObject(bg == &bg1 ? "Bg1" : "Bg2", &panel.transform());
      o.addComponent<Graphic>();
      auto& a = o.addComponent<Animator>();
      a.clip = "Fade";
      a.parameter = "doFade";
      a.speed = 2;
      *bg = &o;
    }
  }
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) world.frame(1.0f / 60);
  }
  static bool fading(SceneObject& bg) { return bg.getComponent<Animator>()->getBool("doFade"); }
  static int index(SceneObject& bg) { return bg.transform().siblingIndex(); }
  static platform::Vec3 at(SceneObject& bg) { return bg.transform().localPosition(); }
  static std::string sprite(SceneObject& bg) { return bg.getComponent<platform::ui::Image>()->sprite.name; }
};

// Each name carries its index, so a test can tell from the sprite alone which entry was drawn.
std::vector<platform::SpriteRef> sprites(int n) {
  std::vector<platform::SpriteRef> out;
  for (int i = 0; i < n; ++i) out.push_back({"Pic" + std::to_string(i)});
  return out;
}

struct Background : Panel {
  BGAnimationScript* show = nullptr;
  void SetUp() override {
    pictures<platform::ui::Image>();
    show = &panel.addComponent<BGAnimationScript>();
    // The two distances differ so that a mixed-up axis shows. At speed 100 the 50 unit pan takes
    // 50 / 100 = 0.5 s and the 100 unit one 1 s.
    show->positionXMovement = 100;
    show->positionYMovement = 50;
    show->speed = 100;
  }
};

TEST_F(Background, OneCyclePansFadesAndSwapsThePictures) {
  show->bgImages = sprites(4);
  // A name outside bgImages, so the check below can tell the picture's own sprite from a drawn
  // one.
  bg2->getComponent<platform::ui::Image>()->sprite = {"Scene"};
  // The checks fall at 0.9, 1.25, 1.6, 2.1 and 2.65 s, between the events at about 1, 1.5, 2 and
  // 2.5 s, so a slip of a frame does not matter.
  run(0.9f);
  EXPECT_EQ(at(*bg2), (platform::Vec3{0, 0, 0}));
  run(0.35f);  // 1 s after the first frame the top picture, keeping its own, pans up 50 in 0.5 s
  EXPECT_EQ(show->selectedBg.get(), bg2);
  EXPECT_EQ(sprite(*bg2), "Scene");
  EXPECT_GT(at(*bg2).y, 5);
  run(0.35f);  // arrived: it fades, and the back one waits on the far side with a new picture
  EXPECT_NEAR(at(*bg2).y, 50, 1e-3f);
  EXPECT_TRUE(fading(*bg2));
  // These two are fatal because animNum indexes far below; a value outside 1 to 4 would read
  // beyond the array.
  ASSERT_GE(show->animNum, 1);
  ASSERT_LE(show->animNum, 4);
  // Start points by animNum, using the distances from SetUp: 1 starts at x 100, 2 at x -100, 3 at
  // y 50 and 4 at y -50.
  const platform::Vec3 far[] = {{100, 0, 0}, {-100, 0, 0}, {0, 50, 0}, {0, -50, 0}};
  platform::Vec3 start = far[show->animNum - 1];
  EXPECT_EQ(at(*bg1), start);
  EXPECT_NE(sprite(*bg1), "Pic0");  // the first change never picks entry 0
  EXPECT_EQ(sprite(*bg1), "Pic" + std::to_string(show->bgNum));

  run(0.5f);  // 0.5 s after the fade began the back one pans, across the centre
  EXPECT_EQ(show->selectedBg.get(), bg1);
  EXPECT_FALSE(fading(*bg1));
  EXPECT_NE(at(*bg1), start);
  // The fading picture has to stay in front while the other pans, or there would be nothing left
  // to fade over it.
  EXPECT_EQ(index(*bg2), 1);
  run(0.55f);  // and 0.5 s later the faded one goes to the back, shown again
  EXPECT_EQ(index(*bg2), 0);
  EXPECT_FALSE(fading(*bg2));
}

TEST_F(Background, NoDirectionOrPictureFollowsItself) {
  show->bgImages = sprites(3);
  std::vector<int> dirs, pics;
  SceneObject* current = nullptr;
  // One minute of frames, long enough for many changes, since a repeat in a random draw may not
  // show up early.
  for (int f = 0; f < 60 * 60; ++f) {
    world.frame(1.0f / 60);
    // A change of selectedBg marks the start of a new pan, and the direction and picture numbers
    // are noted once for each.
    if (show->selectedBg.get() != current) {
      current = show->selectedBg.get();
      dirs.push_back(show->animNum);
      pics.push_back(show->bgNum);
    }
  }
  // Guards against a hollow pass: if the show stalled, the loop below would have almost nothing to
  // compare.
  ASSERT_GT(dirs.size(), 20u);
  // Starts at 2 because the first pan is not a draw: the top picture keeps its own sprite and goes
  // up. The first pair compared is therefore entries 1 and 2.
  for (size_t i = 2; i < dirs.size(); ++i) {
    EXPECT_NE(dirs[i], dirs[i - 1]) << i;
    EXPECT_NE(pics[i], pics[i - 1]) << i;
  }
}

TEST_F(Background, ListsTooShortWarnOnceAndShowWhatTheyHave) {
  for (int n : {1, 0}) {
    SCOPED_TRACE(n);
    // Each list length gets its own world, so the second pass starts with an unused script and
    // pictures.
    World w;
    SceneObject& p = w.createObject("Panel");
    for (const char* name : {"Bg1", "Bg2"})
      w.createObject(name, &p.transform()).addComponent<platform::ui::Image>();
    auto& s = p.addComponent<BGAnimationScript>();
    s.bgImages = sprites(n);
    s.positionXMovement = s.positionYMovement = 10;
    s.speed = 100;
    // Captures from before the first frame, and the count of 1 over 300 frames also proves that
    // the warning is not repeated at each change.
    platform::LogCapture log;
    for (int f = 0; f < 60 * 5; ++f) w.frame(1.0f / 60);  // would never return on a draw for ever
    EXPECT_EQ(log.count("bgImages holds"), 1);
    // With one entry the picture shows it even though it must repeat; with none its sprite stays
    // empty.
    EXPECT_EQ(p.transform().child(0).object().getComponent<platform::ui::Image>()->sprite.name,
              n ? "Pic0" : "");
  }
}

// The streamed level-intro panel: pictures in a folder of the test's own.
struct StreamedIntro : Panel {
  // The test name and process id keep the folder apart from those of other tests and of runs going
  // on at the same time.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("limo-intro-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
       std::to_string(::getpid()));
  LevelIntroAnimationScript* intro = nullptr;
  SceneObject* caption = nullptr;
  SceneObject* starRow = nullptr;

  void SetUp() override {
    // Clears what an aborted run with the same name and id may have left, since its pictures would
    // upset the missing-file test.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "LevelIntroImages");
    platform::device::Services::of(world).setStreamingAssetsDir(dir);
    // Activation fills in the caption and stars, so the panel stays inactive until the fields
    // below are wired.
    panel.setActive(false);
    pictures<platform::ui::RawImage>();
    caption = &world.createObject("Caption");
    caption->addComponent<platform::ui::Text>();
    starRow = &world.createObject("Stars");
    for (int i = 0; i < 3; ++i) world.createObject("Star", &starRow->transform());
    intro = &panel.addComponent<LevelIntroAnimationScript>();
    intro->levelNumText = caption->getComponent<platform::ui::Text>();
    intro->stars = starRow;
    intro->positionXMovement = intro->positionYMovement = 40;
    intro->speed = 100;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Writes a tiny valid PNG under the name the panel looks for, such as Level3-1.png for level 3
  // and picture 1.
  void picture(int level, int k) {
    auto bytes =
        platform::render::ImageCodec::encodePng(platform::render::Picture::filled(4, 4, 200, 100, 50));
    platform::render::ImageCodec::writeFile(
        dir / "LevelIntroImages" / ("Level" + std::to_string(level) + "-" + std::to_string(k) + ".png"),
        bytes);
  }
  // Reads each star's own flag in child order, so two earned stars give true, true, false.
  std::vector<bool> starsShown() {
    std::vector<bool> out;
    for (int i = 0; i < 3; ++i) out.push_back(starRow->transform().child(i).object().activeSelf());
    return out;
  }
  std::string texture(SceneObject& bg) { return bg.getComponent<platform::ui::RawImage>()->texture; }
};

TEST_F(StreamedIntro, ActivationShowsCaptionStarsAndAStreamedPicture) {
  for (int k = 1; k <= 3; ++k) picture(3, k);
  // Stored before the panel is shown, because activation reads the star count.
  Prefs::set(world.settings(), Keys::levelStars(3), 2);
  intro->SetLevelNum(3);
  panel.setActive(true);
  // No frame has run yet, so the caption, the stars and the sibling order must come from the
  // activation itself.
  EXPECT_EQ(caption->getComponent<platform::ui::Text>()->text, "Level 3");
  EXPECT_EQ(starsShown(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(index(*bg2), 0);  // "Bg2" goes to the back, so "Bg1" pans first
  run(0.05f);
  EXPECT_EQ(intro->selectedBg.get(), bg1);
  // Which of the three pictures comes up is random, so the expected path is built from the number
  // the script drew.
  std::string want =
      (dir / "LevelIntroImages" / ("Level3-" + std::to_string(intro->bgNum) + ".png")).string();
  EXPECT_EQ(texture(*bg1), want);

  // Again for a level never completed: the stars of level 3 go, the pan starts at the centre.
  run(1.3f);
  // Hidden about 1.35 s into the show, so positions and animNum may hold leftovers that the next
  // activation has to reset.
  panel.setActive(false);
  intro->SetLevelNum(4);
  panel.setActive(true);
  EXPECT_EQ(caption->getComponent<platform::ui::Text>()->text, "Level 4");
  EXPECT_EQ(starsShown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(at(*bg1), (platform::Vec3{0, 0, 0}));
  EXPECT_EQ(at(*bg2), (platform::Vec3{0, 0, 0}));
  // Directions run from 1 to 4, so 0 means that none has been drawn yet.
  EXPECT_EQ(intro->animNum, 0);
}

TEST_F(StreamedIntro, AMissingPictureLogsAndLeavesThePreviousOne) {
  // A marker text: if a failed load cleared or replaced the texture, it would be gone.
  bg1->getComponent<platform::ui::RawImage>()->texture = "Before";
  bg2->getComponent<platform::ui::RawImage>()->texture = "Before";
  platform::LogCapture log;
  intro->SetLevelNum(7);  // no files at all
  panel.setActive(true);
  run(2.0f);
  // Only the start of the file name is matched, because the picture number after the dash is drawn
  // at random.
  EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Level7-"));
  EXPECT_EQ(texture(*bg1), "Before");
  EXPECT_EQ(texture(*bg2), "Before");
  EXPECT_GE(intro->animNum, 1);  // the slideshow went on to its next pan
}

TEST_F(Panel, SpriteIntroDrawsItsLevelsPicturesAndKeepsOtherStars) {
  pictures<platform::ui::Image>();
  panel.setActive(false);
  SceneObject& row = world.createObject("Stars");
  for (int i = 0; i < 3; ++i) world.createObject("Star", &row.transform());
  row.transform().child(2).object().setActive(true);
  auto& intro = panel.addComponent<LevelIntroAnimationSpriteScript>();
  intro.stars = &row;
  // Entries 0 to 7. A level uses three entries starting at its own number, so level 2 draws from
  // 2, 3 and 4.
  intro.levelImages = sprites(8);
  intro.positionXMovement = intro.positionYMovement = 40;
  intro.speed = 200;
  Prefs::set(world.settings(), Keys::levelStars(2), 1);
  intro.SetLevelNum(2);
  panel.setActive(true);
  // One earned star switches on child 0. Stars beyond the count are not touched here, whereas the
  // streamed panel switches them off.
  EXPECT_TRUE(row.transform().child(0).object().activeSelf());
  EXPECT_TRUE(row.transform().child(2).object().activeSelf());  // left as it was
  for (int f = 0; f < 60 * 10; ++f) {
    world.frame(1.0f / 60);
    // Checked on every frame of ten seconds, so that no draw during the show can leave the level's
    // range unnoticed.
    EXPECT_GE(intro.bgNum, 2);
    EXPECT_LE(intro.bgNum, 4);
  }
}

TEST_F(Panel, SpriteIntroWithTooFewPicturesWarnsAndShowsThem) {
  pictures<platform::ui::Image>();
  panel.setActive(false);
  auto& intro = panel.addComponent<LevelIntroAnimationSpriteScript>();
  intro.levelImages = sprites(3);  // level 5 wants entries 5 to 7
  intro.positionXMovement = intro.positionYMovement = 40;
  intro.speed = 200;
  intro.SetLevelNum(5);
  platform::LogCapture log;
  panel.setActive(true);
  run(3);
  EXPECT_EQ(log.count("levelImages holds 3"), 1);
  // With none of entries 5 to 7 present, the draw falls back to the three that exist, 0 to 2.
  EXPECT_LT(intro.bgNum, 3);
  EXPECT_FALSE(sprite(*bg1).empty());
}

TEST(BgChange, BothOperationsWrapRoundOneCounter) {
  World world;
  SceneObject& o = world.createObject("Bg");
  auto& image = o.addComponent<platform::ui::Image>();
  auto& change = o.addComponent<BgChange>();
  change.bgs = sprites(3);
  std::vector<SceneObject*> objs;
  for (int i = 0; i < 2; ++i) {
    objs.push_back(&world.createObject("Look" + std::to_string(i)));
    // Only the first object starts active, which matches the counter's start at 0.
    objs.back()->setActive(i == 0);
    change.bgs1.emplace_back(objs.back());
  }
  const struct {
    bool sprites;
    // Each call adds one and wraps by the length of its own list, 3 for sprites and 2 for objects.
    // In the last step num goes from 1 to 2 and wraps to 0, where ChangeBg would have shown Pic2.
    int num;
  } steps[] = {{true, 1}, {true, 2}, {true, 0}, {false, 1}, {false, 0}, {true, 1}, {false, 0}};
  for (const auto& s : steps) {
    if (s.sprites)
      change.ChangeBg();
    else
      change.ChangeBg1();
    EXPECT_EQ(change.num, s.num);
    if (s.sprites) {
      EXPECT_EQ(image.sprite.name, "Pic" + std::to_string(s.num));
    }
  }
  // The steps end with num at 0, so the first object must be the one left on.
  EXPECT_TRUE(objs[0]->activeSelf());
  EXPECT_FALSE(objs[1]->activeSelf());
}

}  // namespace

namespace {

// The pictures the game ships: three per level for the intro panels, and the menu's loop.
TEST(ShippedPictures, EveryLevelHasItsThreeIntroPicturesAndTheLoopItsFrames) {
  World world;
  // The folder is not replaced here, unlike in the streamed tests, so the default one is searched.
  auto& dir = platform::device::Services::of(world).streamingAssetsDir();
  for (int level = 1; level <= 10; ++level)
    for (int k = 1; k <= 3; ++k) {
      platform::device::PictureRequest r(
          world,
          dir / "LevelIntroImages" / ("Level" + std::to_string(level) + "-" + std::to_string(k) + ".png"));
      // Not fatal, so one run reports every picture that fails to load.
      EXPECT_TRUE(r.error().empty()) << r.error();
    }
  for (int i = 1; i <= 12; ++i) {
    platform::device::PictureRequest r(world, dir / "LimoHearts" / ("Frame" + std::to_string(i) + ".png"));
    EXPECT_TRUE(r.error().empty()) << r.error();
  }
}

}  // namespace
