/*
 * Offers a rewarded video and routes the answer through two stored operations. onEnable() fills in
 * missing operations and slides the panel in; YesClicked() hands both to the ads manager, while
 * NotNowClicked() reaches HideDialog() through the end of a tween. The level-fail dialog opens
 * from HideDialog() and OnVideoCancel() only, so replacing the cancel operation also replaces that
 * step.
 */
#include "game/level/WatchVideoDialogScript.h"

#include "game/ads/AdsManager.h"
#include "game/level/LevelLookups.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/tween/TweenEngine.h"

namespace game::level {

using platform::tween::Ease;

void WatchVideoDialogScript::start() {
  platform::SceneObject* holder = world().find("AdsManager");
  adsManager = holder ? holder->getComponent<ads::AdsManager>() : nullptr;
}

void WatchVideoDialogScript::onEnable() {
  // Only empty operations get a default, so one stored before the object is enabled is kept.
  if (onSuccessEvent.empty())
    onSuccessEvent = ads::StoredOperation::bind(*this, &WatchVideoDialogScript::CallBackMethod);
  if (onCancelEvent.empty())
    onCancelEvent = ads::StoredOperation::bind(*this, &WatchVideoDialogScript::OnVideoCancel);
  if (platform::SceneObject* panel = dialog.get())
    world().tweens().moveLocalY(*panel, -31, 0.55f).delay(0.2f).ease(Ease::OutExpo);
}

void WatchVideoDialogScript::YesClicked() {
  if (ads::AdsManager* ads = adsManager.get()) {
    ads->ShowRewardedVideoAd(onSuccessEvent, onCancelEvent);
  } else {
    platform::logWarning("WatchVideoDialogScript: no ads manager; no video can be shown");
  }
  // Closes without opening the level-fail dialog: what follows is up to the stored operations.
  object().setActive(false);
}

void WatchVideoDialogScript::NotNowClicked() {
  platform::SceneObject* panel = dialog.get();
  // With no panel there is no tween whose end could call HideDialog(), so it is called directly.
  if (!panel) {
    HideDialog();
    return;
  }
  // The end of the slide finds HideDialog by its registered name, so the string and the op below
  // must change together.
  world()
      .tweens()
      .moveLocalY(*panel, -620, 0.55f)
      .delay(0.2f)
      .ease(Ease::OutExpo)
      .onComplete(object(), "HideDialog");
}

void WatchVideoDialogScript::HideDialog() {
  object().setActive(false);
  setActiveIf(levelFailedDialog.get(), true);
}

void WatchVideoDialogScript::CallBackMethod() {
  if (platform::SceneObject* car = playerCar(world())) {
    platform::sendMessage(*car, "ContinueFromCrash");
  } else {
    platform::logWarning("WatchVideoDialogScript: no car (tag \"Car\") to continue");
  }
  object().setActive(false);
}

void WatchVideoDialogScript::OnVideoCancel() { setActiveIf(levelFailedDialog.get(), true); }

LIMO_COMPONENT(WatchVideoDialogScript) {
  type.field("dialog", &WatchVideoDialogScript::dialog)
      .field("levelFailedDialog", &WatchVideoDialogScript::levelFailedDialog)
      .op("YesClicked", &WatchVideoDialogScript::YesClicked)
      .op("NotNowClicked", &WatchVideoDialogScript::NotNowClicked)
      .op("HideDialog", &WatchVideoDialogScript::HideDialog)
      .op("CallBackMethod", &WatchVideoDialogScript::CallBackMethod)
      .op("OnVideoCancel", &WatchVideoDialogScript::OnVideoCancel);
}

}  // namespace game::level
