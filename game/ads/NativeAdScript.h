#pragma once
// Loads one native ad at a time (on the "AdsManager" object) and hands it to the native-ad
// panel of the current scene. Each loaded ad is shown once: the next ShowAd finds none
// loaded, hides the panel and requests a new one.

#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace platform::ads {
class NativeAd;
class NativeAdLoader;
class AdRequest;
}  // namespace platform::ads

namespace game::ads {

class AdmobNativeAd;

class NativeAdScript : public platform::Component {
 public:
  /// The loaded ad, kept after it has been handed to a panel.
  std::shared_ptr<platform::ads::NativeAd> adNative;
  /// A loaded ad waits to be shown.
  bool isAdLoaded = false;
  /// An ad was handed to a panel; read by nobody.
  bool canShow = false;
  /// The native ad unit id (copied from AdMobScript.nativeAdID before the first frame).
  std::string idNative;
  /// The panel found in the current scene by the last ShowAd.
  platform::Ref<AdmobNativeAd> nativeAdPanel;

  /// Sets idNative.
  void Init(const std::string& id) { idNative = id; }
  /// Requests a native ad.
  void LoadAd() { RequestNativeAd(); }
  /// Hands the loaded ad to the scene's panel, or hides the panel and requests one.
  void ShowAd();
  /// Forgets the ad, hides the panel and requests a new ad.
  void DismissAd();
  /// isAdLoaded.
  bool IsAdLoaded() { return isAdLoaded; }
  /// Loads a native ad of idNative (non-personalised, child-directed).
  void RequestNativeAd();
  /// Keeps the loaded ad and marks it waiting.
  void HandleOnUnifiedNativeAdLoaded(const std::shared_ptr<platform::ads::NativeAd>& ad);
  /// Clears isAdLoaded and hides the panel (nothing calls it).
  void HandleOnNativeAdClosed();
  /// A request without extras (nothing calls it).
  static platform::ads::AdRequest AdRequestBuild();

 private:
  void hidePanel();
  std::shared_ptr<platform::ads::NativeAdLoader> loader_;
};

}  // namespace game::ads
