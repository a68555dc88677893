/*
 * Settles a finished level in start() and then serves the dialog's animation and buttons. Order
 * matters in start(): the child lookups come before endTheDay(), which needs the menu, and
 * settleStars() comes before the rating is stored. Rewards and progress are written to the
 * settings straight away, so they don't depend on which button the player presses. The level
 * number and outcome flags live in the static Constansts and carry over from one scene to the
 * next. The animation runs as timed sequences beside the tweens they start, and the buttons leave
 * through the shared level exits.
 */
#include "game/level/LevelCompleteScript.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/level/LevelExits.h"
#include "game/level/LevelFormats.h"
#include "game/level/TimeScript.h"
#include "game/state/Constansts.h"
#include "game/state/Keys.h"
#include "game/state/LevelsData.h"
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
namespace Keys = state::Keys;
namespace Prefs = state::Prefs;

namespace {
constexpr float kButtonX = -238;

// A missing path is logged and gives an empty reference, so the dialog goes on without that part.
platform::ObjectRef childAt(platform::Transform& root, const char* path) {
  platform::Transform* t = root.find(path);
  if (!t) platform::logWarning("LevelCompleteScript: no \"{}\" under \"{}\"", path, root.object().path());
  return t ? &t->object() : nullptr;
}

// The number of the last level, from the level tables.
int lastLevel() { return state::LevelsData().levelCount(); }
}  // namespace

void LevelCompleteScript::start() {
  platform::World& w = world();
  auto& prefs = w.settings();
  if (Prefs::get(prefs, Keys::Mfx, 0) == 1) {
    if (auto* own = getComponent<platform::audio::AudioSource>()) own->volume = 0;
  }
  platform::SceneObject* sound = w.find("ButtonSound");
  buttonSound = sound ? sound->getComponent<platform::audio::AudioSource>() : nullptr;
  if (!buttonSound)
    platform::logWarning("LevelCompleteScript: no \"ButtonSound\" source; the buttons click silently");
  menu = childAt(transform(), "Dialog/Menu");
  sheet = childAt(transform(), "Dialog/Sheet");

  state::LevelsData data;
  const int level = Constansts::levelNum;
  // Level numbers start at 1 and the tables at 0, so level 4 reads entry 3.
  float best = data.GetLevelBestTime(level - 1);
  int reward = data.GetLevelCoins(level - 1);
  // The reward is added to the stored total and saved in one go: 200 earned on top of 1300 stores
  // and shows 1500. Running this a second time would pay the reward again.
  levelCoins = reward + Prefs::get(prefs, Keys::Coins, 0);
  Prefs::set(prefs, Keys::Coins, levelCoins);
  if (platform::ui::Text* coins = levelCoinsText.get()) coins->text = groupedNumber(levelCoins);

  settleStars(best);
  // Only a better rating is written: a stored 2 gives way to a 3, while a stored 3 survives a
  // replay worth 1.
  if (Prefs::get(prefs, Keys::levelStars(level), 0) < rating_)
    Prefs::set(prefs, Keys::levelStars(level), rating_);

  if (platform::Transform* panel = transform().find("Dialog"))
    w.tweens().move(panel->object(), platform::Vec3::zero(), 0.55f).delay(0.2f).ease(Ease::OutExpo);

  platform::SceneObject* holder = w.find("AdsManager");
  adsManager = holder ? holder->getComponent<ads::AdsManager>() : nullptr;
  if (level % 2 == 0) ShowRateDialog();
  if (ads::AdsManager* ads = adsManager.get()) {
    Prefs::set(prefs, Keys::FirstTimeGamePlayAd, 1);
    ads->ShowAdmobInterstitial();
  } else {
    platform::logWarning("LevelCompleteScript: no ads manager; no interstitial");
  }
  // Counted whether or not an ads manager was found.
  ++Constansts::gamePlayAdCount;

  // Level selection has a tile for each level and no more: the last one unlocks nothing.
  const int next = std::min(level + 1, data.levelCount());
  // Progress only ever rises here: replaying level 2 with 7 levels unlocked asks for 3 and leaves
  // the 7.
  if (Prefs::unlockedLevels(prefs) < next) Prefs::set(prefs, Keys::UnlockedLevels, next);
  // Runs before any ShowMenu slide can pick its buttons from the active ones, provided ShowMenu is
  // called after start().
  endTheDay();

  // The decorations come after level 4: straight on to the garage.
  if (level == 4) {
    // This exit doesn't go through leaveLevelThroughLoading, so the completed flag is cleared by
    // hand before the scene changes.
    Constansts::isLevelComplete = false;
    Constansts::SceneToLoad = "Garage";
    world().loadScene("LoadingScene");
  }
}

void LevelCompleteScript::endTheDay() {
  const bool last = Constansts::levelNum >= lastLevel();
  if (platform::SceneObject* line = closingLine.get()) {
    // Set both ways, so a closing line left visible in the scene is hidden after every earlier
    // level.
    line->setActive(last);
  } else if (last) {
    platform::logWarning("LevelCompleteScript: no closing line to show after the last level");
  }
  if (!last) return;
  platform::SceneObject* next = nextButton.get();
  platform::SceneObject* buttons = menu.get();
  if (!next || !buttons) {
    platform::logWarning("LevelCompleteScript: no \"next level\" button to hide after the last level");
    return;
  }
  // Hidden before the loops below, because they tell the remaining buttons apart by their active
  // state.
  next->setActive(false);
  // The buttons left close up from the top of the column, so that the hidden one leaves no gap.
  std::vector<float> slots;
  // All heights are copied first, hidden buttons included, since the next loop overwrites them.
  // With heights 90, 30, -30 and -90 and the first button hidden, the other three move to 90, 30
  // and -30. This relies on the children being ordered from top to bottom.
  for (platform::Transform* child : buttons->transform().children())
    slots.push_back(child->localPosition().y);
  size_t k = 0;
  for (platform::Transform* child : buttons->transform().children()) {
    if (!child->object().activeSelf()) continue;
    platform::Vec3 p = child->localPosition();
    // Only y changes; x belongs to the entry slide, which tweens local x alone. The index stays in
    // range because there are never more active children than slots.
    child->setLocalPosition({p.x, slots[k++], p.z});
  }
}

// Turns the level time into a rating by two limits, best and twice best. With a best of 60, a time
// of 59 keeps three stars, 60 to 119 leaves two and 120 or more leaves one. A missing clock counts
// as 0 and so earns three stars for any positive best.
void LevelCompleteScript::settleStars(float best) {
  float t = 0;
  if (TimeScript* clock = timer.get()) {
    t = std::floor(clock->gameTime);
  } else {
    platform::logWarning("LevelCompleteScript: no level clock; rated as a time of 0");
  }
  platform::SceneObject* row = stars.get();
  // Hides single stars by index from 0, leaving the row itself alone: menuSequence() shows the row
  // later, and the stars hidden here stay hidden in it. A missing row or star doesn't affect the
  // rating.
  auto hide = [row](int i) {
    if (row && row->transform().childCount() > i) row->transform().child(i).object().setActive(false);
  };
  rating_ = 3;
  if (t >= best) {
    hide(2);
    rating_ = 2;
  }
  // A separate test rather than an else: a time this long has already passed the first limit too,
  // so both the third and the second star are hidden.
  if (t >= 2 * best) {
    hide(1);
    rating_ = 1;
  }
}

void LevelCompleteScript::ShowRateDialog() { startSequence(rateDialogSequence()); }

platform::Sequence LevelCompleteScript::rateDialogSequence() {
  co_await platform::waitSeconds(4);
  if (platform::SceneObject* rate = rateDialog.get()) {
    rate->setActive(true);
  } else {
    platform::logWarning("LevelCompleteScript: no rate dialog to open");
  }
}

void LevelCompleteScript::ShowMenu(float delay) { startSequence(menuSequence(delay)); }

platform::Sequence LevelCompleteScript::menuSequence(float delay) {
  co_await platform::waitSeconds(delay);
  platform::World& w = world();
  if (platform::SceneObject* buttons = menu.get()) {
    // Only the buttons shown take a turn: a hidden one neither delays the rest nor swooshes.
    int i = 0;
    for (platform::Transform* child : buttons->transform().children()) {
      if (!child->object().activeSelf()) continue;
      // Works out to 0.2 s per button: 0, 0.2, 0.4 and so on. Each slide lasts 0.5 s, so
      // neighbours overlap.
      float d = static_cast<float>(i++) / 2.5f * 0.5f;
      // The sound gets its own sequence with the same delay as the slide, so that waiting for it
      // doesn't hold up the loop.
      startSequence(swooshAfter(&child->object(), d));
      w.tweens().moveLocalX(child->object(), kButtonX, 0.5f).delay(d).ease(Ease::OutBack);
    }
  }
  co_await platform::waitSeconds(0.1);
  if (platform::SceneObject* row = stars.get()) row->setActive(true);
  co_await platform::waitSeconds(0.9);
  if (platform::SceneObject* cover = sheet.get()) cover->setActive(false);
  co_await platform::waitSeconds(0.9);
  if (platform::ui::Text* coins = levelCoinsText.get()) {
    platform::SceneObject& label = coins->object();
    w.tweens().scale(label, {0.43f, 0.43f, 0.43f}, 0.3f);
    // Delayed by the length of the first scaling, so the label grows to 0.43 and only then settles
    // at 0.32.
    w.tweens().scale(label, {0.32f, 0.32f, 0.32f}, 0.3f).delay(0.3f);
    if (auto* pulse = label.getComponent<platform::audio::AudioSource>()) pulse->play();
  }
  co_await platform::waitSeconds(1);
}

// Takes the button as a reference object by value, because the sequence outlives the loop pass
// that started it.
platform::Sequence LevelCompleteScript::swooshAfter(platform::ObjectRef button, float delay) {
  co_await platform::waitSeconds(delay);
  if (platform::SceneObject* b = button.get())
    if (auto* swoosh = b->getComponent<platform::audio::AudioSource>()) swoosh->play();
}

void LevelCompleteScript::DisMissAnimation() {
  platform::World& w = world();
  if (platform::SceneObject* buttons = menu.get()) {
    for (platform::Transform* child : buttons->transform().children()) {
      // Tweens stop before the end value is set; a slide still running would otherwise move the
      // button away again.
      w.tweens().stopAll(child->object());
      platform::Vec3 p = child->localPosition();
      child->setLocalPosition({kButtonX, p.y, p.z});
    }
  }
  if (platform::SceneObject* row = stars.get()) {
    for (platform::Transform* star : row->transform().children()) {
      w.tweens().stopAll(star->object());
      star->setLocalScale(platform::Vec3::one());
    }
  }
}

void LevelCompleteScript::click() {
  if (platform::audio::AudioSource* s = buttonSound.get(); s && Prefs::sfxOn(world().settings())) s->play();
}

void LevelCompleteScript::logEvent(const std::string& text) {
  if (ads::AdsManager* ads = adsManager.get()) {
    ads->LogEvent(text);
  } else {
    platform::logWarning("LevelCompleteScript: no ads manager; usage event \"{}\" not logged", text);
  }
}

void LevelCompleteScript::NextLevelClicked() {
  click();
  if (Constansts::levelNum >= lastLevel()) {
    // The dialog hides this button after the last level; should it be pressed anyway, the
    // player goes to level selection rather than to a level that does not exist.
    platform::logWarning("LevelCompleteScript: level {} is the last; level selection instead of a next level",
                         Constansts::levelNum);
    leaveLevelThroughLoading(world(), "LevelSelection");
    return;
  }
  // Raised before the event is logged, so the event names the level about to be played. The target
  // is the current scene again; what changes is the level number.
  ++Constansts::levelNum;
  clearLevelOutcome();
  logEvent("Playing Level " + std::to_string(Constansts::levelNum));
  leaveLevelThroughLoading(world(), world().currentScene());
}

void LevelCompleteScript::RestartClicked() {
  click();
  clearLevelOutcome();
  // Logged before the reload, with the level number unchanged.
  logEvent("Level " + std::to_string(Constansts::levelNum) + " Restart");
  restartLevel(world());
}

void LevelCompleteScript::MainMenuClicked() {
  click();
  leaveLevelThroughLoading(world(), "MainMenu");
}

void LevelCompleteScript::LevelsClicked() {
  click();
  leaveLevelThroughLoading(world(), "LevelSelection");
}

void LevelCompleteScript::FBShareClicked() { click(); }

// The menu, sheet, click sound and ads manager are not registered here; start() looks them up by
// name.
LIMO_COMPONENT(LevelCompleteScript) {
  type.field("timer", &LevelCompleteScript::timer)
      .field("stars", &LevelCompleteScript::stars)
      .field("screenShot", &LevelCompleteScript::screenShot)
      .field("levelCoinsText", &LevelCompleteScript::levelCoinsText)
      .field("rateDialog", &LevelCompleteScript::rateDialog)
      .field("levelCoins", &LevelCompleteScript::levelCoins)
      .field("nextButton", &LevelCompleteScript::nextButton)
      .field("closingLine", &LevelCompleteScript::closingLine)
      .op("ShowMenu", &LevelCompleteScript::ShowMenu)
      .op("ShowRateDialog", &LevelCompleteScript::ShowRateDialog)
      .op("DisMissAnimation", &LevelCompleteScript::DisMissAnimation)
      .op("NextLevelClicked", &LevelCompleteScript::NextLevelClicked)
      .op("RestartClicked", &LevelCompleteScript::RestartClicked)
      .op("MainMenuClicked", &LevelCompleteScript::MainMenuClicked)
      .op("LevelsClicked", &LevelCompleteScript::LevelsClicked)
      .op("FBShareClicked", &LevelCompleteScript::FBShareClicked);
}

}  // namespace game::level
