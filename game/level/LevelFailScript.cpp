/*
 * Runs the dialog of a failed level: start() finds its parts, requests an interstitial, logs the
 * failure and picks the reason from the car's crash count. ShowMenu then plays the entry, which
 * ends by calling ShowFailed for the stamp and its thud. TakeSnapshot is a separate path that
 * hands the dialog's picture to the snapshot service. Nothing is stored as progress here; the
 * buttons only leave or reload the level.
 */
#include "game/level/LevelFailScript.h"

#include <algorithm>

#include "game/ads/AdsManager.h"
#include "game/level/CarCollisionDetectionScript.h"
#include "game/level/LevelExits.h"
#include "game/level/SnapshotTaker.h"
#include "game/state/Constansts.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace game::level {

using platform::tween::Ease;
using state::Constansts;

namespace {
constexpr float kButtonX = -235;
}

void LevelFailScript::start() {
  platform::World& w = world();
  platform::SceneObject* sound = w.find("ButtonSound");
  buttonSound = sound ? sound->getComponent<platform::audio::AudioSource>() : nullptr;
  if (!buttonSound)
    platform::logWarning("LevelFailScript: no \"ButtonSound\" source; the buttons click silently");
  platform::Transform* m = transform().find("Dialog/Menu");
  platform::Transform* s = transform().find("Dialog/Sheet");
  // Missing parts give empty references, and menuSequence() skips those steps.
  menu = m ? &m->object() : nullptr;
  sheet = s ? &s->object() : nullptr;
  if (platform::Transform* panel = transform().find("Dialog"))
    w.tweens().move(panel->object(), platform::Vec3::zero(), 0.55f).delay(0.2f).ease(Ease::OutExpo);

  platform::SceneObject* holder = w.find("AdsManager");
  adsManager = holder ? holder->getComponent<ads::AdsManager>() : nullptr;
  ads::AdsManager* ads = adsManager.get();
  if (ads) {
    ads->ShowAdmobInterstitial();
  } else {
    platform::logWarning("LevelFailScript: no ads manager; no interstitial and no usage event");
  }
  // Counted even when no ads manager was found, just as the level-complete dialog does.
  ++Constansts::gamePlayAdCount;
  if (ads) ads->LogEvent("Level " + std::to_string(Constansts::levelNum) + " Failed");

  platform::SceneObject* car = w.findWithTag("Car");
  auto* crashes = car ? car->getComponent<CarCollisionDetectionScript>() : nullptr;
  std::string reason = crashes ? reasonFor(crashes->hitCount) : std::string();
  // An empty reason, from a missing car or fewer than three crashes, leaves the text already in
  // the scene.
  if (platform::ui::Text* t = reasonText.get(); t && !reason.empty()) t->text = reason;
}

// Relies on the count running on after the third crash: 2 gives no reason, 3 the first text, and 4
// or more the second.
std::string LevelFailScript::reasonFor(int crashes) {
  if (crashes < 3) return {};
  if (crashes == 3) return "Three crashes with traffic:\nthe limousine can't go on.";
  // Carried on after a video, and crashed once more: the count was never reset.
  return "One more crash after carrying on:\nthe limousine can't go on.";
}

void LevelFailScript::ShowMenu(float delay) { startSequence(menuSequence(delay)); }

// Slides the buttons in, then shows the picture, removes the cover and finally starts the stamp.
// Each step waits for the one before, except the slides and their sounds, which run alongside.
platform::Sequence LevelFailScript::menuSequence(float delay) {
  co_await platform::waitSeconds(delay);
  platform::World& w = world();
  float last = 0;
  if (platform::SceneObject* buttons = menu.get()) {
    int i = 0;
    for (platform::Transform* child : buttons->transform().children()) {
      // Gives 0.2 s per child: the fourth starts at 0.6 s. Unlike the level-complete menu, hidden
      // children take a turn as well.
      float d = static_cast<float>(i++) / 2.5f * 0.5f;
      startSequence(swooshAfter(&child->object(), d));
      w.tweens().moveLocalX(child->object(), kButtonX, 0.5f).delay(d).ease(Ease::OutBack);
      last = d;
    }
  }
  // The delay enters a second time here: with four buttons and a delay of 0.5, the wait is 0.6 +
  // 0.5 - 0.25 = 0.85 s. With no buttons and a delay of 0.1 the sum is negative, so it is held at
  // 0.
  co_await platform::waitSeconds(std::max(0.0f, last + delay - 0.25f));
  if (platform::ui::RawImage* picture = screenShot.get()) picture->object().setActive(true);
  co_await platform::waitSeconds(0.9);
  if (platform::SceneObject* cover = sheet.get()) cover->setActive(false);
  ShowFailed();
}

platform::Sequence LevelFailScript::swooshAfter(platform::ObjectRef button, float delay) {
  co_await platform::waitSeconds(delay);
  if (platform::SceneObject* b = button.get())
    if (auto* swoosh = b->getComponent<platform::audio::AudioSource>()) swoosh->play();
}

void LevelFailScript::ShowFailed() { startSequence(failedSequence()); }

// The stamp's move takes 0.125 s and its scaling 0.25 s; the thud follows 0.15 s after both begin,
// when the move is done and the scaling nearly so. It plays even if there is no stamp.
platform::Sequence LevelFailScript::failedSequence() {
  co_await platform::waitSeconds(0.5);
  if (platform::SceneObject* stamp = failed.get()) {
    stamp->setActive(true);
    world().tweens().scale(*stamp, platform::Vec3::one(), 0.25f).ease(Ease::OutExpo);
    world().tweens().move(*stamp, {155, -29, 0}, 0.125f);
  }
  co_await platform::waitSeconds(0.15);
  // The sound setting is read at this moment, so a change made during the animation still counts.
  if (state::Prefs::sfxOn(world().settings()))
    if (auto* thud = getComponent<platform::audio::AudioSource>()) thud->play();
}

void LevelFailScript::TakeSnapshot(int width, int height, const std::string& name) {
  startSequence(snapshotSequence(width, height, name));
}

// Takes the name by value, because the sequence can still be waiting after the caller's string is
// gone. It finishes only when the service's own sequence has, so whoever waits for it gets the
// completed capture.
platform::Sequence LevelFailScript::snapshotSequence(int width, int height, std::string name) {
  platform::SceneObject* service = world().find("SnapShot");
  SnapshotTaker* snapshots = service ? findSnapshotTaker(*service) : nullptr;
  if (!snapshots) {
    platform::logWarning("LevelFailScript: no snapshot service; no picture taken");
    co_return;
  }
  // The service itself waits for the end of the frame before it captures.
  co_await platform::waitFor(
      startSequence(snapshots->TakeSnapshotAndUse(width, height, screenShot.get(), name)));
}

void LevelFailScript::click() {
  if (platform::audio::AudioSource* s = buttonSound.get(); s && state::Prefs::sfxOn(world().settings()))
    s->play();
}

// The event goes out before the reload; without an ads manager it is dropped silently, as start()
// has already warned.
void LevelFailScript::RestartClicked() {
  click();
  if (ads::AdsManager* ads = adsManager.get()) ads->LogEvent(std::to_string(Constansts::levelNum) + " Retry");
  restartLevel(world());
}

void LevelFailScript::MainMenuClicked() {
  click();
  leaveLevelThroughLoading(world(), "MainMenu");
}

void LevelFailScript::LevelsClicked() {
  click();
  leaveLevelThroughLoading(world(), "LevelSelection");
}

// TakeSnapshot is not registered as an operation, so it is called from C++ rather than by name.
LIMO_COMPONENT(LevelFailScript) {
  type.field("screenShot", &LevelFailScript::screenShot)
      .field("failed", &LevelFailScript::failed)
      .field("reasonText", &LevelFailScript::reasonText)
      .op("ShowMenu", &LevelFailScript::ShowMenu)
      .op("ShowFailed", &LevelFailScript::ShowFailed)
      .op("RestartClicked", &LevelFailScript::RestartClicked)
      .op("MainMenuClicked", &LevelFailScript::MainMenuClicked)
      .op("LevelsClicked", &LevelFailScript::LevelsClicked);
}

}  // namespace game::level
