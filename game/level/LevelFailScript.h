#pragma once
// The level-fail dialog, opened by the crash handling with the crash already pictured. When it
// starts it slides in, requests an interstitial and logs the failure; its entry animation
// (ShowMenu, started by the dialog's scene) slides the buttons in, reveals the picture and
// stamps the fail mark. Its buttons restart the level or leave it.

#include <string>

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

class LevelFailScript : public platform::Component {
 public:
  /// The picture of the crash; its object is revealed by the entry animation.
  platform::Ref<platform::ui::RawImage> screenShot;
  /// The fail stamp, inactive until shown.
  platform::ObjectRef failed;
  /// "Dialog/Menu": the buttons, one child each.
  platform::ObjectRef menu;
  /// "Dialog/Sheet": a cover removed during the entry animation.
  platform::ObjectRef sheet;
  /// Click sound ("ButtonSound").
  platform::Ref<platform::audio::AudioSource> buttonSound;
  /// The ads manager of "AdsManager".
  platform::Ref<ads::AdsManager> adsManager;
  /// Says why the level failed (scene); filled at the start from the car's crash count, and
  /// left as the scene wrote it when the count tells nothing.
  platform::Ref<platform::ui::Text> reasonText;

  void start() override;
  /// The entry animation, after `delay` seconds.
  void ShowMenu(float delay);
  /// Shows the fail stamp 0.5 s from now, with its sound 0.15 s later.
  void ShowFailed();
  /// Pictures the screen (`width` × `height` pixels from the lower left) into screenShot at
  /// the end of this frame, through the snapshot service of "SnapShot". `name` names the file.
  void TakeSnapshot(int width, int height, const std::string& name);
  void RestartClicked();
  void MainMenuClicked();
  void LevelsClicked();

  /// Why a level fails after `crashes` counted crashes: the third ends it, and after a
  /// continue the next one does. Empty below three (nothing the crash counting decided).
  static std::string reasonFor(int crashes);

 private:
  platform::Sequence menuSequence(float delay);
  platform::Sequence swooshAfter(platform::ObjectRef button, float delay);
  platform::Sequence failedSequence();
  platform::Sequence snapshotSequence(int width, int height, std::string name);
  void click();
};

}  // namespace game::level
