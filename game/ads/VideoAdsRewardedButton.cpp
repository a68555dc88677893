/*
 * Turns a button press into a video request and passes no result callback, so the outcome is not
 * reported back here.
 */
#include "game/ads/VideoAdsRewardedButton.h"

#include "platform/ads/AdNetworks.h"
#include "platform/core/Registry.h"

namespace game::ads {

// zoneId is read once, here; changing it later does not affect ShowAd.
void VideoAdsRewardedButton::start() {
  // No placement at all selects the network's default one.
  placement_ = zoneId.empty() ? std::nullopt : std::optional<std::string>(zoneId);
}

void VideoAdsRewardedButton::ShowAd() {
  platform::ads::VideoAdsSdk& sdk = platform::ads::AdNetworks::of(world()).videoAds();
  if (sdk.isReady()) sdk.show(placement_);
}

LIMO_COMPONENT(VideoAdsRewardedButton) {
  type.field("zoneId", &VideoAdsRewardedButton::zoneId)
      .field("rewardQty", &VideoAdsRewardedButton::rewardQty)
      .op("ShowAd", &VideoAdsRewardedButton::ShowAd);
}

}  // namespace game::ads
