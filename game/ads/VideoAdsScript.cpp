/*
 * Initialises the rewarded-video network once and plays its videos on request. ShowAd stores the
 * sender, and for a rewarded view the network's result comes back through HandleShowResult, which
 * reduces it to true or false for answer to send as "CallBackMethod". Plain videos are shown
 * without a callback, so their sender hears nothing.
 */
#include "game/ads/VideoAdsScript.h"

#include "game/device/ShowToast.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace game::ads {

using platform::ads::VideoResult;

platform::ads::VideoAdsSdk& VideoAdsScript::sdk() {
  return platform::ads::AdNetworks::of(world()).videoAds();
}

void VideoAdsScript::start() {
  if (androidGameId.empty()) {
    platform::logError("VideoAdsScript: the video ads network cannot be initialised: the game id is empty");
    return;
  }
  if (!sdk().isSupported()) {
    platform::logWarning("VideoAdsScript: the video ads network is not supported on this platform");
    return;
  }
  // The network's state is not tied to this component, so it may already be initialised when
  // another instance starts.
  if (sdk().isInitialized()) {
    platform::logInfo("VideoAdsScript: the video ads network is already initialised");
    return;
  }
  platform::logInfo("VideoAdsScript: initialising the video ads network with game id {}, test mode {}",
                    androidGameId, enableTestMode ? "enabled" : "disabled");
  sdk().initialize(androidGameId, enableTestMode);
}

void VideoAdsScript::ShowAd(platform::ObjectRef sender, bool showRewardedVideo) {
  // Stored before the readiness test, because answer(false) below reads callSender.
  callSender = sender;
  if (!sdk().isReady()) {
    if (device::ShowToast* toast = getComponent<device::ShowToast>()) {
      toast->showToastOnUiThread(kNoVideoToast);
    } else {
      platform::logWarning("VideoAdsScript: no ShowToast on \"{}\" for the no-video message",
                           object().name());
    }
    // Nothing to show: a rewarded request still gets its answer, so its cancel operation runs.
    if (showRewardedVideo) answer(false);
    return;
  }
  // A plain video uses its own fixed placement instead of zoneId.
  if (!showRewardedVideo) {
    sdk().show(std::string(kPlainPlacement));
    return;
  }
  // The result may arrive after this component has gone, so the callback holds a handle and then
  // does nothing.
  platform::Ref<VideoAdsScript> self(this);
  platform::ads::VideoShowOptions options;
  options.resultCallback = [self](VideoResult r) {
    if (VideoAdsScript* s = self.get()) s->HandleShowResult(r);
  };
  sdk().show(zoneId, std::move(options));
}

bool VideoAdsScript::IsAdAvailable() { return sdk().isReady(); }

void VideoAdsScript::answer(bool success) {
  // A sender destroyed in the meantime is skipped silently.
  if (platform::SceneObject* to = callSender.get()) platform::sendMessage(*to, "CallBackMethod", success);
}

void VideoAdsScript::HandleShowResult(VideoResult result) {
  switch (result) {
    case VideoResult::Failed:
      platform::logError("Video failed to show.");
      answer(false);
      break;
    // Skipping counts as a failure for the sender: only a video watched to its end sends true.
    case VideoResult::Skipped:
      platform::logWarning("Video was skipped.");
      answer(false);
      break;
    case VideoResult::Finished:
      answer(true);
      platform::logInfo("Video completed. User rewarded 250 credits.");
      break;
  }
}

LIMO_COMPONENT(VideoAdsScript) {
  type.field("iosGameId", &VideoAdsScript::iosGameId)
      .field("androidGameId", &VideoAdsScript::androidGameId)
      .field("zoneId", &VideoAdsScript::zoneId)
      .field("enableTestMode", &VideoAdsScript::enableTestMode)
      .field("callSender", &VideoAdsScript::callSender)
      .op("IsAdAvailable", &VideoAdsScript::IsAdAvailable);
}

}  // namespace game::ads
