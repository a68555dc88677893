#pragma once
// The continue offer: watch a rewarded video to carry on after the failing crash. Yes asks
// the ads manager for the video and closes; Not Now slides the offer out and opens the
// level-fail dialog. A completed view runs the stored success operation (by default: the car
// continues from the crash). The garage stores its own operations before showing it.

#include "game/ads/StoredOperation.h"
#include "platform/core/Component.h"

namespace game::ads {
class AdsManager;
}

namespace game::level {

class WatchVideoDialogScript : public platform::Component {
 public:
  /// The panel that slides.
  platform::ObjectRef dialog;
  /// The level-fail dialog opened on refusal or a failed view; may be absent.
  platform::ObjectRef levelFailedDialog;
  /// Run when the rewarded view succeeds; CallBackMethod when left empty.
  ads::StoredOperation onSuccessEvent;
  /// Run when the ads manager answers with failure; OnVideoCancel when left empty.
  ads::StoredOperation onCancelEvent;
  /// The ads manager of "AdsManager", taken before the first frame.
  platform::Ref<ads::AdsManager> adsManager;

  void start() override;
  void onEnable() override;
  /// Asks for the rewarded video with the stored operations, then closes.
  void YesClicked();
  /// Slides the offer out; HideDialog follows.
  void NotNowClicked();
  /// Closes the offer and opens the level-fail dialog.
  void HideDialog();
  /// Default success: the car continues from the crash ("ContinueFromCrash").
  void CallBackMethod();
  /// Default failure: opens the level-fail dialog.
  void OnVideoCancel();
};

}  // namespace game::level
