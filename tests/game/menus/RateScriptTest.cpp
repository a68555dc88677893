/*
 * Drives the rating dialog through a small simulated world and checks its slide, its click sound,
 * the flag it stores and its link and quit requests. Each test builds a fresh RateDialog,
 * activates the hidden object, lets frames pass with run and then calls the button handlers
 * directly. The results are read back from the world that the fixture owns: panel height, click
 * source, settings, recorded links.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/menus/RateScript.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/device/LoggedLinks.h"
#include "platform/device/Services.h"
#include "platform/settings/Settings.h"

using game::menus::RateScript;
using platform::SceneObject;
using platform::World;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {

constexpr float kFrame = 1.0f / 60;

void run(World& w, float seconds) {
  // Rounded because the float division can land just under a whole number, and truncation would
  // then lose a frame; 0.25 s gives 15 frames.
  int frames = static_cast<int>(std::lround(seconds / kFrame));
  for (int i = 0; i < frames; ++i) w.frame(kFrame);
}

// The rate dialog, hidden, with its panel resting below the screen, and the click sound.
struct RateDialog {
  World world;
  SceneObject* object = nullptr;
  SceneObject* panel = nullptr;
  RateScript* rate = nullptr;
  platform::audio::AudioSource* click = nullptr;
  platform::device::LoggedLinks* links = nullptr;

  explicit RateDialog(int sfx) {
    Prefs::set(world.settings(), Keys::Sfx, sfx);
    auto ownLinks = std::make_unique<platform::device::LoggedLinks>(world);
    // Taken before the move below, which hands ownership to the services and leaves ownLinks
    // empty.
    links = ownLinks.get();
    platform::device::Services::of(world).setLinks(std::move(ownLinks));
    click = &world.createObject("ButtonSound").addComponent<platform::audio::AudioSource>();
    click->clip = {"click"};
    click->playOnAwake = false;
    object = &world.createObject("RateDialog");
    // Inactive before the script is added, so the test's own activation starts the first slide.
    object->setActive(false);
    panel = &world.createObject("Dialog", &object->transform());
    panel->transform().setLocalPosition({0, -620, 0});
    rate = &object->addComponent<RateScript>();
    rate->dialog = panel;
  }
  float panelY() const { return panel->transform().localPosition().y; }
};

}  // namespace

TEST(RateScript, SlidesInOnEveryActivationFromWhereThePanelLastRested) {
  RateDialog d(0);
  d.object->setActive(true);
  run(d.world, 0.25f);
  EXPECT_LT(d.panelY(), -100);  // still sliding after its delay
  run(d.world, 0.55f);
  EXPECT_FLOAT_EQ(d.panelY(), 0);
  d.rate->NotNowClicked();
  run(d.world, 0.8f);
  EXPECT_FALSE(d.object->activeSelf());
  EXPECT_FLOAT_EQ(d.panelY(), -620);
  d.object->setActive(true);
  run(d.world, 0.8f);
  EXPECT_FLOAT_EQ(d.panelY(), 0);
}

// The rate and not-now buttons click only with sound effects on.
TEST(RateScript, RateRecordsItHidesAtOnceAndOpensTheStorePage) {
  for (int sfx : {0, 1}) {
    SCOPED_TRACE("Sfx " + std::to_string(sfx));
    RateDialog d(sfx);
    d.object->setActive(true);
    run(d.world, 1);
    d.rate->RateClicked();
    // A stored Sfx of 0 means effects are on, so the pass with 1 expects silence.
    EXPECT_EQ(d.click->isPlaying(), sfx == 0);
    EXPECT_EQ(Prefs::get(d.world.settings(), Keys::DidRate, 0), 1);
    EXPECT_FALSE(d.object->activeSelf());
    EXPECT_EQ(d.links->opened(), std::vector<std::string>{"market://details?id=com.limo.weddingdrive"});
    // Rated or not, it is offered again: the next activation shows it, in place.
    d.object->setActive(true);
    // RateClicked hides without sliding out, so the panel still rests at 0 before another frame
    // runs.
    EXPECT_FLOAT_EQ(d.panelY(), 0);

    // Silences the click from RateClicked, so the next check can only see the one from
    // NotNowClicked.
    d.click->stop();
    d.rate->NotNowClicked();
    EXPECT_EQ(d.click->isPlaying(), sfx == 0);
  }
}

TEST(RateScript, QuitEndsTheGameSilentlyAndStoresNothing) {
  RateDialog d(0);
  d.object->setActive(true);
  run(d.world, 1);
  bool wrote = false;
  d.world.settings().setWriteListener([&](std::string_view, int) { wrote = true; });
  d.rate->QuitClicked();
  EXPECT_TRUE(platform::device::Services::of(d.world).quitRequested());
  EXPECT_FALSE(d.click->isPlaying());
  EXPECT_FALSE(wrote);
  // The listener holds a reference to wrote, which is destroyed before the world is, so it is
  // detached first.
  d.world.settings().setWriteListener({});
}
