#pragma once
// The options screen, over the main menu and the pause menu alike: pages of sound (master,
// music and effects volume, the music and effects toggles), display (fullscreen, window size,
// vsync, frame cap, interface scale), the driving and the menu bindings (BindingsPanel), the
// digital keys' steering sensitivity and the on-screen control layout. Every change takes effect
// at once and is kept: volumes, sensitivity and bindings in the stored settings, the display in
// the window settings file. "Reset" puts the page shown back to its defaults.
//
// The toggles are the screen's own (the main menu's or the pause menu's) and keep their rules:
// their clicks are sent to `soundHost` as "SfxClicked" and "MfxClicked". A volume slider and its
// toggle agree: the slider reads 0 while its sound is off; moving it to 0 turns the sound off,
// moving it up turns it on again at that volume (the stored volume is never 0, so the toggle
// brings back the last one heard). A layout chosen here goes to `layoutHost` as
// "ControlsClicked" (the pause menu switches the car's controls at once) or, without one, is
// stored for the next level.
//
// The back key closes it (BackKeyOwner, on the same object).

#include <string>
#include <vector>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace platform::app {
struct WindowSettings;
}
namespace platform::audio {
class AudioSource;
}
namespace platform::ui {
class Image;
class Slider;
class Text;
}  // namespace platform::ui

namespace game::menus {

class OptionsScript : public platform::Component {
 public:
  /// The pages, in the order of the tabs (scene).
  std::vector<platform::ObjectRef> pages;
  /// The tabs' images: `tabOn` for the page shown, `tabOff` for the others (scene).
  std::vector<platform::Ref<platform::ui::Image>> tabs;
  platform::SpriteRef tabOn, tabOff;
  /// Sliders 0 … 100 and the texts beside them (scene).
  platform::Ref<platform::ui::Slider> masterVolume, musicVolume, effectsVolume;
  platform::Ref<platform::ui::Text> masterValue, musicValue, effectsValue;
  /// The toggles' icons and their looks (scene).
  platform::Ref<platform::ui::Image> musicToggle, effectsToggle;
  platform::SpriteRef musicOn, musicOff, effectsOn, effectsOff;
  /// Gets the toggles' clicks (the host screen's own sound toggles) (scene).
  platform::ObjectRef soundHost;
  /// Steering sensitivity slider (1 … 10) and its text (scene).
  platform::Ref<platform::ui::Slider> steering;
  platform::Ref<platform::ui::Text> steeringValue;
  /// The layout buttons' images, layout 1 then 2, and their looks (scene).
  std::vector<platform::Ref<platform::ui::Image>> layoutButtons;
  platform::SpriteRef layoutOn, layoutOff;
  /// Gets "ControlsClicked" with the layout chosen, if set (scene).
  platform::ObjectRef layoutHost;
  /// The display rows' values and a note line (scene).
  platform::Ref<platform::ui::Text> fullscreenValue, windowSizeValue, vsyncValue, frameCapValue, uiScaleValue;
  platform::Ref<platform::ui::Text> displayNote;
  /// Click sound (scene).
  platform::Ref<platform::audio::AudioSource> buttonSound;
  /// The page shown (0-based).
  int page = 0;

  void onEnable() override;
  void update() override;
  void lateUpdate() override;

  /// Shows page `index`.
  void ShowTab(int index);
  /// Puts the page shown back to its defaults.
  void ResetClicked();
  /// The sound toggles.
  void MusicClicked();
  void EffectsClicked();
  /// A display row stepped: "fullscreen", "size", "vsync", "cap" or "scale", then "+" or "-".
  void DisplayStep(const std::string& rowAndDirection);
  /// On-screen layout 1 (buttons) or 2 (steering wheel).
  void LayoutClicked(int layout);

 private:
  void click();
  void refresh();
  void refreshDisplay();
  void playerMovedSliders();
  void setVolume(int which, int percent);
  void showPage();
  void resetDisplay();
  void applyDisplay(const platform::app::WindowSettings& wanted);

  // What the sliders were last set to, to tell the player's moves from the screen's own.
  float shownMaster_ = -1, shownMusic_ = -1, shownEffects_ = -1, shownSteering_ = -1;
  // What the last display change could not do, shown under the rows.
  std::string displayNote_;
};

}  // namespace game::menus
