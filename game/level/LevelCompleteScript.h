#pragma once
// The level-complete dialog. When it starts it settles the results once: the coin reward added
// to the stored total (shown with group separators), the star rating from the level clock, the
// best rating kept, the next level unlocked, an interstitial requested, and on even levels the
// rate dialog 4 s later. After level 4 the game goes straight on to the garage. Its entry
// animation (ShowMenu, started by the dialog's scene) slides the buttons in and shows the stars.
// The last level ends the wedding day: no next level is offered, and a closing line shows.

#include "platform/core/Component.h"

namespace platform::ui {
class RawImage;
class Text;
}  // namespace platform::ui
namespace platform::audio {
class AudioSource;
}
namespace game::ads {
class AdsManager;
}

namespace game::level {

class TimeScript;

class LevelCompleteScript : public platform::Component {
 public:
  /// The level clock; its gameTime rates the level.
  platform::Ref<TimeScript> timer;
  /// The dialog's stars: three children, first to third.
  platform::ObjectRef stars;
  /// Receives the snapshot of the finished level.
  platform::Ref<platform::ui::RawImage> screenShot;
  /// Shows the coin total; has its own sound source.
  platform::Ref<platform::ui::Text> levelCoinsText;
  /// The rate dialog, opened on even levels.
  platform::ObjectRef rateDialog;
  /// "Dialog/Menu": the buttons, one child each.
  platform::ObjectRef menu;
  /// "Dialog/Sheet": a cover removed during the entry animation.
  platform::ObjectRef sheet;
  /// The new coin total.
  int levelCoins = 0;
  /// Click sound ("ButtonSound").
  platform::Ref<platform::audio::AudioSource> buttonSound;
  /// The ads manager of "AdsManager".
  platform::Ref<ads::AdsManager> adsManager;
  /// The "next level" button (one of `menu`'s children), hidden after the last level.
  platform::ObjectRef nextButton;
  /// The line that closes the wedding day, shown only after the last level.
  platform::ObjectRef closingLine;

  void start() override;
  /// The entry animation, after `delay` seconds.
  void ShowMenu(float delay);
  /// Opens the rate dialog after 4 s.
  void ShowRateDialog();
  /// Skips the entry animation: buttons and stars at their end values.
  void DisMissAnimation();
  void NextLevelClicked();
  void RestartClicked();
  void MainMenuClicked();
  void LevelsClicked();
  void FBShareClicked();

  /// The star rating settled at the start, 1 … 3 (0 before it).
  int rating() const { return rating_; }

 private:
  platform::Sequence menuSequence(float delay);
  platform::Sequence swooshAfter(platform::ObjectRef button, float delay);
  platform::Sequence rateDialogSequence();
  void settleStars(float best);
  void endTheDay();
  void click();
  void logEvent(const std::string& text);
  int rating_ = 0;
};

}  // namespace game::level
