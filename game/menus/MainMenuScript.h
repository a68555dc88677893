#pragma once
// The main menu, on the menu panel. At start it slides the panel in, shows the stored sound
// choices on the two toggles, makes sure the music and the ads manager exist (the first main
// menu of a process makes the ads manager, later ones find it) and, back from a level, shows
// the mediation interstitial at once and the rate dialog 3 s later, once per return. It routes
// play, garage, modes, settings, the sound toggles, rate, more games, privacy and the social
// page; the back key opens the exit dialog.

#include <string>
#include <vector>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace platform::audio {
class AudioSource;
}
namespace platform::ui {
class Image;
}
namespace game::ads {
class AdsManager;
}

namespace game::menus {

class MainMenuScript : public platform::Component {
 public:
  /// Images of the sound-effects and music toggles; each one's parent is its sliding panel.
  platform::Ref<platform::ui::Image> sfxBtn;
  platform::Ref<platform::ui::Image> mfxBtn;
  /// Looks of the toggles for on and off.
  platform::SpriteRef sfxEnabled, sfxDisabled;
  platform::SpriteRef mfxEnabled, mfxDisabled;
  /// Other panels that slide in and out with the toggles (the options screen's button).
  std::vector<platform::ObjectRef> extraPanels;
  /// The rate dialog and the exit dialog, inactive until shown.
  platform::ObjectRef rateDialog;
  platform::ObjectRef exitDialog;
  /// The click sound.
  platform::Ref<platform::audio::AudioSource> buttonSound;
  /// Found or made before the first frame.
  platform::Ref<ads::AdsManager> adsManager;
  /// The game's store identifier (the "id" of its store link).
  std::string storeId = "com.limo.weddingdrive";
  /// The maker's publisher name in the store's search.
  std::string publisherName = "Limo Wedding Games";
  /// The privacy-policy page.
  std::string privacyUrl = "https://limo-wedding-games.example.com/privacy";
  /// The numeric id of the maker's social-network page.
  std::string socialPageId = "100000000000001";

  /// The menu's opening (panel, toggles, music, ads manager, the return from a level).
  void start() override;
  /// The back key opens the exit dialog.
  void update() override;

  /// Play: to the garage through the loading screen.
  void PlayClicked(platform::ObjectRef button);
  /// Garage: the garage directly, next frame.
  void GarageClicked(platform::ObjectRef button);
  /// Modes: mode selection directly, next frame (delayed action 1).
  void ModesClicked(platform::ObjectRef button);
  /// Opens or closes the two sound-toggle panels.
  void SettingsClicked();
  /// Toggles sound effects ("Sfx"); switching them on is the one click heard.
  void SfxClicked();
  /// Toggles music ("Mfx"), replaying the existing music object or making it; never clicks.
  void MfxClicked();
  /// The store page, the maker's games, the privacy policy, the social page.
  void RateUsClicked(platform::ObjectRef button);
  void MoreAppsClicked();
  void PPClicked();
  void FBLikedClicked();

  /// Waits 3 s of game time, then opens the rate dialog.
  platform::Sequence ShowRateDialog();
  /// Waits for the next frame, then loads "ModeSelection" (1) or "Garage" (2); others nothing.
  platform::Sequence PerformAction(platform::ObjectRef button, int actionNum);

 private:
  void click();
  void openLink(const std::string& link, const char* event);
  static void show(const platform::Ref<platform::ui::Image>& image, const platform::SpriteRef& sprite);
};

}  // namespace game::menus
