#include <gtest/gtest.h>

#include <cmath>

#include "game/presentation/AnimationScript.h"
#include "game/presentation/AutoType.h"
#include "game/presentation/ButtonAnimationScript.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

using namespace game::presentation;
using platform::SceneObject;
using platform::World;

namespace {

constexpr float kFrame = 1.0f / 60;

void run(World& w, float seconds) {
  int frames = static_cast<int>(std::lround(seconds * 60));
  for (int i = 0; i < frames; ++i) w.frame(kFrame);
}

// An element with an AnimationScript, made inactive so that the test decides when it shows.
AnimationScript& makePanel(World& w, float time, float delay) {
  SceneObject& panel = w.createObject("Panel");
  panel.setActive(false);
  auto& a = panel.addComponent<AnimationScript>();
  a.InPosY = 0;
  a.OutPosY = -620;
  a.time = time;
  a.delay = delay;
  panel.transform().setLocalPosition({0, -620, 0});
  return a;
}

}  // namespace

TEST(AnimationScript, SlidesInWhenActivatedAndDropsRequestsWhileSliding) {
  World w;
  AnimationScript& a = makePanel(w, 0.55f, 0.2f);
  SceneObject& panel = a.object();
  panel.setActive(true);
  EXPECT_TRUE(a.isAnimting);
  run(w, 0.3f);
  a.AnimateOut();  // still sliding in: ignored
  run(w, 0.6f);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FALSE(a.isAnimting);
  EXPECT_FLOAT_EQ(panel.transform().localPosition().y, 0);

  // Now it slides out; it hides time - 0.15 s after the request: the hiding wait leaves the
  // delay out, so with a delay it hides before the slide has even moved much.
  a.AnimateOut();
  run(w, 0.55f - 0.15f - 0.05f);
  EXPECT_TRUE(panel.activeSelf());
  run(w, 0.1f);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(a.isAnimting);

  panel.setActive(true);  // showing it again slides it in again
  EXPECT_TRUE(a.isAnimting);
}

TEST(AnimationScript, ShortSlideHidesOnTheNextFrameWhateverTheDelay) {
  World w;
  AnimationScript& a = makePanel(w, 0.15f, 5.0f);
  a.object().setActive(true);
  a.isAnimting = false;  // as if the slide-in had ended
  a.AnimateOut();
  EXPECT_TRUE(a.object().activeSelf());
  w.frame(kFrame);
  EXPECT_FALSE(a.object().activeSelf());
}

TEST(AnimationScript, AnimateOutArrivesAsMessage) {
  World w;
  AnimationScript& a = makePanel(w, 0.3f, 0);
  a.object().setActive(true);
  run(w, 0.5f);
  EXPECT_EQ(platform::sendMessage(a.object(), "AnimateOut"), 1);
  run(w, 0.5f);
  EXPECT_FALSE(a.object().activeSelf());
}

TEST(ButtonAnimationScript, SeriesGrowsWigglesThreeTimesAndShrinksBack) {
  World w;
  SceneObject& button = w.createObject("Play");
  auto& b = button.addComponent<ButtonAnimationScript>();
  b.delay = 1.0f;
  run(w, 1.1f);  // first series has begun: growing
  EXPECT_GT(button.transform().localScale().x, 1.0f);
  EXPECT_EQ(b.animCount, 2);
  run(w, 0.6f);
  EXPECT_EQ(b.animCount, 1);
  float peak = 0;
  for (int i = 0; i < 36; ++i) {
    w.frame(kFrame);
    peak = std::max(peak, button.transform().localScale().x);
  }
  EXPECT_NEAR(peak, 1.05f, 1e-3);
  EXPECT_EQ(b.animCount, 3);  // third wiggle ran and the series reset
  run(w, 0.6f);               // the shrink and the last turn end 0.6 s after the third wiggle began
  EXPECT_NEAR(button.transform().localScale().x, 1.0f, 1e-4);
  float z = button.transform().eulerAngles().z;
  EXPECT_NEAR(std::min(z, 360 - z), 0, 1e-3);
}

TEST(AutoType, TypesLetterByLetterWithClicksThenCompletes) {
  World w;
  SceneObject& dialog = w.createObject("Dialog");
  auto& typer = dialog.addComponent<AutoType>();
  auto& source = dialog.addComponent<platform::audio::AudioSource>();
  source.clip.name = "type";
  auto& text = w.createObject("Text").addComponent<platform::ui::Text>();
  text.text = ">";
  typer.letterPause = 0.1f;
  int completions = 0;
  typer.OnComplete.add([&] { ++completions; });
  w.frame(kFrame);  // start: finds its audio source

  typer.TypeText("Go!", &text);
  EXPECT_EQ(text.text, ">G");  // the first letter at once; the field is not cleared
  run(w, 0.25f);
  EXPECT_EQ(text.text, ">Go!");
  EXPECT_EQ(w.audio().recorder().playCount("type"), 3);
  EXPECT_EQ(completions, 0);
  run(w, 0.5f);
  EXPECT_EQ(completions, 1);
}

TEST(AutoType, EmptyMessageCompletesAfterThreeTenthsWithoutTouchingTheField) {
  World w;
  auto& typer = w.createObject("Dialog").addComponent<AutoType>();
  auto& text = w.createObject("Text").addComponent<platform::ui::Text>();
  text.text = "keep";
  int completions = 0;
  typer.OnComplete.add([&] { ++completions; });
  w.frame(kFrame);
  typer.TypeText("", &text);
  run(w, 0.25f);
  EXPECT_EQ(completions, 0);
  run(w, 0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(text.text, "keep");
}

TEST(AutoType, StoppedTypeOutKeepsWhatWasTypedAndStillCompletesOnce) {
  World w;
  auto& typer = w.createObject("Dialog").addComponent<AutoType>();
  auto& text = w.createObject("Text").addComponent<platform::ui::Text>();
  int completions = 0;
  typer.OnComplete.add([&] { ++completions; });
  typer.letterPause = 0.2f;
  w.frame(kFrame);
  typer.TypeText("Pick the Groom", &text);
  run(w, 0.5f);
  typer.StopTyping();
  std::string typed = text.text;
  EXPECT_FALSE(typed.empty());
  run(w, 2.0f);
  EXPECT_EQ(text.text, typed);
  EXPECT_EQ(completions, 1);
}
