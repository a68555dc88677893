/*
 * Shows the stored options on screen and writes the player's changes back. The settings are the
 * source of truth: refresh() copies them into the widgets, and update() looks for sliders that
 * differ from what was last shown before lateUpdate() refreshes again. Sound toggles, and layout
 * choices where a host is set, are sent to the host screen as messages, and the result is read
 * back from the settings. Display changes take another path: a copy of the window settings is
 * altered, applied as a whole and then read back.
 */
#include "game/menus/OptionsScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "game/menus/BindingsPanel.h"
#include "game/menus/MenuSupport.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/device/DisplayOptions.h"
#include "platform/device/Services.h"
#include "platform/input/Input.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game::menus {

namespace {

namespace Keys = state::Keys;
namespace Prefs = state::Prefs;
using platform::audio::Mix;

// The pages, in the order of the tabs.
enum Page { kSound = 0, kDisplay = 1, kDriving = 2, kMenus = 3 };

// An empty image reference is passed over, so callers need not check whether the scene supplies
// each one.
void setSprite(const platform::Ref<platform::ui::Image>& image, const platform::SpriteRef& sprite) {
  if (platform::ui::Image* i = image.get()) i->sprite = sprite;
}

void setText(const platform::Ref<platform::ui::Text>& text, const std::string& words) {
  if (platform::ui::Text* t = text.get()) t->text = words;
}

// Sets a slider as the screen shows it, remembering the value so that only the player's own
// moves count as changes.
void show(const platform::Ref<platform::ui::Slider>& slider, float value, float& shown) {
  if (platform::ui::Slider* s = slider.get()) {
    s->setValue(value);
    // Read back from the slider instead of copying `value`, so that if the slider adjusts what it
    // is given, the adjustment does not look like a move by the player.
    shown = s->value;
  }
}

}  // namespace

// Nothing here resets `page`, so the screen comes back on the page it showed last.
void OptionsScript::onEnable() {
  showPage();
  refresh();
}

void OptionsScript::ShowTab(int index) {
  // The range comes from `pages` alone; a rejected index leaves the current page as it was.
  if (index < 0 || index >= int(pages.size())) {
    platform::logWarning("OptionsScript: no page {}", index);
    return;
  }
  // Pressing the tab already shown makes no sound, but the page is still redrawn.
  if (index != page) click();
  if (auto* bindings = getComponent<BindingsPanel>()) bindings->quiet();
  page = index;
  showPage();
  refresh();
}

// Pages and tabs are walked separately, so the two lists may differ in length.
void OptionsScript::showPage() {
  for (size_t i = 0; i < pages.size(); ++i)
    if (platform::SceneObject* p = pages[i].get()) p->setActive(int(i) == page);
  for (size_t i = 0; i < tabs.size(); ++i) setSprite(tabs[i], int(i) == page ? tabOn : tabOff);
}

// Moves are read here, before lateUpdate() refreshes. The other way round, refresh() would
// overwrite the slider and its remembered value, and the move would be lost.
void OptionsScript::update() { playerMovedSliders(); }

// Refreshing every frame picks up settings changed elsewhere, such as by the host screen's own
// toggles, without any notification.
void OptionsScript::lateUpdate() { refresh(); }

// ---------------------------------------------------------------- sound

void OptionsScript::playerMovedSliders() {
  platform::World& w = world();
  platform::settings::Settings& s = w.settings();
  auto moved = [](const platform::Ref<platform::ui::Slider>& slider, float shown) -> platform::ui::Slider* {
    platform::ui::Slider* sl = slider.get();
    // Exact float comparison works because `shown` was read from this same slider; any difference
    // means it has moved since.
    return sl && sl->value != shown ? sl : nullptr;
  };
  if (platform::ui::Slider* m = moved(masterVolume, shownMaster_)) setVolume(0, int(std::lround(m->value)));
  if (platform::ui::Slider* m = moved(musicVolume, shownMusic_)) {
    int v = int(std::lround(m->value));
    // A 0 is not stored, so the last audible volume stays. With music on at 70, a drag to 0 keeps
    // 70 and only switches the music off; with music off, a drag to 30 stores 30 and then switches
    // it on.
    if (v > 0) setVolume(1, v);
    // MusicClicked() flips the state, so it is called only when slider and setting disagree.
    // Without the test, a drag from 70 to 60 would turn the music off.
    if ((v > 0) != Prefs::musicOn(s)) MusicClicked();
  }
  if (platform::ui::Slider* m = moved(effectsVolume, shownEffects_)) {
    int v = int(std::lround(m->value));
    if (v > 0) setVolume(2, v);
    // Same rule as for music: flip only when the slider's on or off state differs from the stored
    // one.
    if ((v > 0) != Prefs::sfxOn(s)) EffectsClicked();
  }
  if (platform::ui::Slider* m = moved(steering, shownSteering_))
    w.input().bindings().setSteeringSensitivity(int(std::lround(m->value)));
}

// `which` is 0 for master and 1 for music; any other value means effects. ResetClicked() relies on
// 0 to 2 covering all three.
void OptionsScript::setVolume(int which, int percent) {
  Mix mix = which == 0 ? Mix::Master : which == 1 ? Mix::Music : Mix::Effects;
  platform::audio::MixSettings::store(world().settings(), world().audio(), mix, percent);
}

// Changes no setting itself: the host's handler does that, and refresh() then shows what the host
// stored. Without a host the state stays as it was.
void OptionsScript::MusicClicked() {
  if (platform::SceneObject* host = soundHost.get())
    platform::sendMessage(*host, "MfxClicked");
  else
    platform::logWarning("OptionsScript: no screen to switch the music on");
  refresh();
}

void OptionsScript::EffectsClicked() {
  if (platform::SceneObject* host = soundHost.get())
    platform::sendMessage(*host, "SfxClicked");
  else
    platform::logWarning("OptionsScript: no screen to switch the sound effects on");
  refresh();
}

// ---------------------------------------------------------------- layout

void OptionsScript::LayoutClicked(int layout) {
  // Other layout numbers are ignored, so none of them reaches the host or the settings.
  if (layout != 1 && layout != 2) return;
  if (platform::SceneObject* host = layoutHost.get()) {
    // With a host, the click sound and the storing are left to it. PauseScript::ControlsClicked
    // does both, so doing them here too would sound the click twice.
    platform::sendMessage(*host, "ControlsClicked", layout);
  } else {
    click();
    Prefs::set(world().settings(), Keys::Controls, layout);
  }
  refresh();
}

// ---------------------------------------------------------------- reset

void OptionsScript::ResetClicked() {
  click();
  platform::World& w = world();
  switch (page) {
    case kSound:
      // The three indices are master, music and effects. Volumes are stored before the toggles
      // below, so a sound that is switched on already has its full volume.
      for (int i = 0; i < 3; ++i) setVolume(i, 100);
      // The toggles flip, so they are used only when the sound is off; otherwise a reset would
      // silence it.
      if (!Prefs::musicOn(w.settings())) MusicClicked();
      if (!Prefs::sfxOn(w.settings())) EffectsClicked();
      break;
    case kDisplay:
      resetDisplay();
      break;
    case kDriving:
      w.input().bindings().resetGroup(platform::input::ActionGroup::Driving);
      break;
    case kMenus:
      w.input().bindings().resetGroup(platform::input::ActionGroup::Menus);
      break;
    default:
      break;
  }
  refresh();
}

// ---------------------------------------------------------------- showing

void OptionsScript::refresh() {
  platform::World& w = world();
  platform::settings::Settings& s = w.settings();
  using platform::audio::MixSettings;
  bool music = Prefs::musicOn(s), sfx = Prefs::sfxOn(s);
  int master = MixSettings::stored(s, Mix::Master), musicV = MixSettings::stored(s, Mix::Music),
      effects = MixSettings::stored(s, Mix::Effects);
  show(masterVolume, float(master), shownMaster_);
  // A music volume of 70 with music off shows as 0 here and "OFF" in the text, while the stored 70
  // stays untouched.
  show(musicVolume, music ? float(musicV) : 0.0f, shownMusic_);
  show(effectsVolume, sfx ? float(effects) : 0.0f, shownEffects_);
  setText(masterValue, fmt::format("{}%", master));
  setText(musicValue, music ? fmt::format("{}%", musicV) : "OFF");
  setText(effectsValue, sfx ? fmt::format("{}%", effects) : "OFF");
  setSprite(musicToggle, music ? musicOn : musicOff);
  setSprite(effectsToggle, sfx ? effectsOn : effectsOff);

  int sensitivity = w.input().bindings().steeringSensitivity();
  show(steering, float(sensitivity), shownSteering_);
  setText(steeringValue, std::to_string(sensitivity));
  // 0 stands for no layout stored yet. The loop below compares with i + 1, which starts at 1, so
  // then neither button looks chosen.
  int layout = s.hasKey(Keys::Controls) ? s.getInt(Keys::Controls, 1) : 0;
  for (size_t i = 0; i < layoutButtons.size(); ++i)
    setSprite(layoutButtons[i], int(i) + 1 == layout ? layoutOn : layoutOff);
  refreshDisplay();
}

// ---------------------------------------------------------------- display

namespace {
using platform::app::FrameCap;
using platform::app::WindowSettings;

// The order is the stepping order, and it wraps round. DisplayStep() has the count 4 written out,
// so a new entry here needs that changed too.
constexpr FrameCap kCaps[] = {FrameCap::Fps30, FrameCap::Fps60, FrameCap::Display, FrameCap::Off};
// Kept in ascending order so that "+" means larger; stepping stops at either end.
constexpr float kScales[] = {0.75f, 0.9f, 1.0f, 1.1f, 1.25f, 1.5f, 1.75f, 2.0f};

// The nearest entry's index.
template <typename T, size_t N, typename Distance>
int nearest(const T (&list)[N], Distance distance) {
  // The comparison is strict, so on a tie the earlier entry wins, and a list without an exact
  // match still gives a valid index.
  int best = 0;
  for (int i = 1; i < int(N); ++i)
    if (distance(list[i]) < distance(list[best])) best = i;
  return best;
}

std::string capName(FrameCap cap) {
  switch (cap) {
    case FrameCap::Fps30:
      return "30 FPS";
    case FrameCap::Fps60:
      return "60 FPS";
    case FrameCap::Display:
      return "DISPLAY";
    case FrameCap::Off:
      return "NONE";
  }
  return "";
}
}  // namespace

// Splits off the last character as the direction: "cap-" gives the row "cap" and -1. Anything
// other than '-' counts as a step up.
void OptionsScript::DisplayStep(const std::string& rowAndDirection) {
  if (rowAndDirection.empty()) return;
  int dir = rowAndDirection.back() == '-' ? -1 : 1;
  std::string row = rowAndDirection.substr(0, rowAndDirection.size() - 1);
  platform::device::DisplayOptions& display = platform::device::Services::of(world()).displayOptions();
  // A copy of all the settings: one field is changed below and the rest go back as they were.
  WindowSettings s = display.current();
  if (row == "fullscreen") {
    // An on/off row flips whichever direction was pressed; the same holds for vsync.
    s.fullscreen = !s.fullscreen;
  } else if (row == "vsync") {
    s.vsync = !s.vsync;
  } else if (row == "cap") {
    // The distance is 0 for the same cap and 1 for any other, so this finds the match, or entry 0
    // if there is none.
    int i = nearest(kCaps, [&](FrameCap c) { return c == s.frameCap ? 0 : 1; });
    // Adding 4 keeps the remainder from going negative: from entry 0 a step down gives (0 - 1 + 4)
    // % 4 = 3, and from entry 3 a step up gives 8 % 4 = 0.
    s.frameCap = kCaps[(i + dir + 4) % 4];
  } else if (row == "scale") {
    // A scale between entries first snaps to the nearest: 1.2 counts as 1.25, so "+" leads to 1.5
    // and "-" to 1.1.
    int i = nearest(kScales, [&](float k) { return std::fabs(k - s.uiScale); });
    s.uiScale = kScales[std::clamp(i + dir, 0, int(std::size(kScales)) - 1)];
  } else if (row == "size") {
    std::vector<platform::device::WindowSize> sizes = display.windowSizes();
    // With no sizes to choose from, the press ends here without click or change; the clamp below
    // needs at least one entry.
    if (sizes.empty()) return;
    // A current size missing from the list counts as entry 0, so "+" then goes to entry 1.
    int i = 0;
    for (int k = 0; k < int(sizes.size()); ++k)
      if (sizes[size_t(k)].width == s.width && sizes[size_t(k)].height == s.height) i = k;
    const platform::device::WindowSize& next = sizes[size_t(std::clamp(i + dir, 0, int(sizes.size()) - 1))];
    s.width = next.width;
    s.height = next.height;
  } else {
    platform::logWarning("OptionsScript: no display row \"{}\"", row);
    return;
  }
  click();
  applyDisplay(s);
}

// The defaults are those of a value-initialised WindowSettings, so changing them there changes
// this reset as well.
void OptionsScript::resetDisplay() { applyDisplay(WindowSettings{}); }

void OptionsScript::applyDisplay(const WindowSettings& wanted) {
  platform::device::DisplayOptions& display = platform::device::Services::of(world()).displayOptions();
  platform::device::DisplayChange change = display.apply(wanted);
  // The note takes the first case that fits: a part that could not be applied, then a failed
  // change, then a run without a window. Only the first unapplied item is shown, and a full
  // success clears the note.
  if (!change.notApplied.empty())
    displayNote_ = change.notApplied.front();
  else if (!change)
    displayNote_ = "Not kept: " + change.why;
  else if (!display.hasWindow())
    displayNote_ = "No window in this run: kept for the next one";
  else
    displayNote_.clear();
  // The rows are filled from the current settings, not from `wanted`, so they show what really
  // holds after the attempt.
  refreshDisplay();
}

void OptionsScript::refreshDisplay() {
  const WindowSettings s = platform::device::Services::of(world()).displayOptions().current();
  setText(fullscreenValue, s.fullscreen ? "ON" : "OFF");
  setText(windowSizeValue, fmt::format("{} x {}", s.width, s.height));
  setText(vsyncValue, s.vsync ? "ON" : "OFF");
  setText(frameCapValue, capName(s.frameCap));
  // Rounded, not cut off, because a float product can land just below the whole percentage.
  setText(uiScaleValue, fmt::format("{}%", int(std::lround(s.uiScale * 100))));
  setText(displayNote, displayNote_);
}

void OptionsScript::click() { MenuSupport::click(world(), buttonSound); }

// The remembered slider values and the note text are run-time state and are left out; `page` is
// registered, so a scene can choose the first page.
LIMO_COMPONENT(OptionsScript) {
  type.field("pages", &OptionsScript::pages)
      .field("tabs", &OptionsScript::tabs)
      .field("tabOn", &OptionsScript::tabOn)
      .field("tabOff", &OptionsScript::tabOff)
      .field("masterVolume", &OptionsScript::masterVolume)
      .field("musicVolume", &OptionsScript::musicVolume)
      .field("effectsVolume", &OptionsScript::effectsVolume)
      .field("masterValue", &OptionsScript::masterValue)
      .field("musicValue", &OptionsScript::musicValue)
      .field("effectsValue", &OptionsScript::effectsValue)
      .field("musicToggle", &OptionsScript::musicToggle)
      .field("effectsToggle", &OptionsScript::effectsToggle)
      .field("musicOn", &OptionsScript::musicOn)
      .field("musicOff", &OptionsScript::musicOff)
      .field("effectsOn", &OptionsScript::effectsOn)
      .field("effectsOff", &OptionsScript::effectsOff)
      .field("soundHost", &OptionsScript::soundHost)
      .field("steering", &OptionsScript::steering)
      .field("steeringValue", &OptionsScript::steeringValue)
      .field("layoutButtons", &OptionsScript::layoutButtons)
      .field("layoutOn", &OptionsScript::layoutOn)
      .field("layoutOff", &OptionsScript::layoutOff)
      .field("layoutHost", &OptionsScript::layoutHost)
      .field("fullscreenValue", &OptionsScript::fullscreenValue)
      .field("windowSizeValue", &OptionsScript::windowSizeValue)
      .field("vsyncValue", &OptionsScript::vsyncValue)
      .field("frameCapValue", &OptionsScript::frameCapValue)
      .field("uiScaleValue", &OptionsScript::uiScaleValue)
      .field("displayNote", &OptionsScript::displayNote)
      .field("buttonSound", &OptionsScript::buttonSound)
      .field("page", &OptionsScript::page)
      .op("ShowTab", &OptionsScript::ShowTab)
      .op("ResetClicked", &OptionsScript::ResetClicked)
      .op("MusicClicked", &OptionsScript::MusicClicked)
      .op("EffectsClicked", &OptionsScript::EffectsClicked)
      .op("DisplayStep", &OptionsScript::DisplayStep)
      .op("LayoutClicked", &OptionsScript::LayoutClicked);
}

}  // namespace game::menus
