#pragma once
// The ad test panel: its buttons drive the ads manager directly. It requests a banner before
// its first frame.

#include "platform/core/Component.h"

namespace game::ads {

class AdsManager;

class TestScript : public platform::Component {
 public:
  /// The ads manager (scene).
  platform::Ref<AdsManager> adsManager;

  /// Requests a banner.
  void start() override;
  /// The manager's RequestBanner, ShowBanner, HideBanner, RequestAdmobInterstitial and
  /// ShowAdmobInterstitial.
  void LoadBanner();
  void ShowBanner();
  void HideBanner();
  void LoadInterstitial();
  void ShowInterstitial();
  /// A rewarded video of the rewarded-video network, with this panel as the caller.
  void ShowVideAd();

 private:
  AdsManager* manager(const char* op);
};

}  // namespace game::ads
