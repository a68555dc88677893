/*
 * Moves a native ad from the network's loader to a panel in the scene. A request ends in
 * HandleOnUnifiedNativeAdLoaded, which stores the ad and raises isAdLoaded; ShowAd lowers that
 * flag as it hands the ad over, and DismissAd destroys the ad and requests the next.
 */
#include "game/ads/NativeAdScript.h"

#include "game/ads/AdmobNativeAd.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace game::ads {

platform::ads::AdRequest NativeAdScript::AdRequestBuild() { return {}; }

void NativeAdScript::RequestNativeAd() {
  loader_ = platform::ads::AdNetworks::of(world()).mobileAds().createNativeLoader(idNative);
  platform::Ref<NativeAdScript> self(this);
  // Attached before load is called, so that the loaded ad cannot arrive without a listener.
  loader_->onLoaded.add(
      [self](const std::shared_ptr<platform::ads::NativeAd>& ad) {
        if (NativeAdScript* s = self.get()) s->HandleOnUnifiedNativeAdLoaded(ad);
      },
      platform::Ref<platform::Component>(this));
  platform::ads::AdRequest request;
  request.addExtra("npa", "1").tagForChildDirectedTreatment(true);
  loader_->load(request);
}

void NativeAdScript::HandleOnUnifiedNativeAdLoaded(const std::shared_ptr<platform::ads::NativeAd>& ad) {
  isAdLoaded = true;
  adNative = ad;
}

void NativeAdScript::hidePanel() {
  if (AdmobNativeAd* panel = nativeAdPanel.get()) panel->object().setActive(false);
}

void NativeAdScript::ShowAd() {
  // Searched for at every call, since the panel belongs to the current scene and may differ from
  // the last one found.
  nativeAdPanel = world().findComponent<AdmobNativeAd>();
  AdmobNativeAd* panel = nativeAdPanel.get();
  // Without a panel nothing is consumed: a loaded ad stays waiting for a later ShowAd.
  if (!panel) return;
  if (!isAdLoaded) {
    hidePanel();
    RequestNativeAd();
    return;
  }
  // Only the flag is cleared; adNative stays set until DismissAd drops it or a newly loaded ad
  // replaces it.
  isAdLoaded = false;
  panel->SetupAd(adNative);
  canShow = true;
}

void NativeAdScript::DismissAd() {
  isAdLoaded = false;
  // The panel is hidden before its ad is destroyed, so it is not left on display with a dead ad.
  hidePanel();
  if (adNative) {
    adNative->destroy();
    adNative.reset();
  }
  RequestNativeAd();
}

void NativeAdScript::HandleOnNativeAdClosed() {
  isAdLoaded = false;
  hidePanel();
}

// RequestNativeAd is not registered: the manager on the same object has an operation of
// that name (which forwards to LoadAd).
LIMO_COMPONENT(NativeAdScript) {
  type.field("isAdLoaded", &NativeAdScript::isAdLoaded)
      .field("canShow", &NativeAdScript::canShow)
      .field("idNative", &NativeAdScript::idNative)
      .field("nativeAdPanel", &NativeAdScript::nativeAdPanel)
      .op("Init", &NativeAdScript::Init)
      .op("LoadAd", &NativeAdScript::LoadAd)
      .op("ShowAd", &NativeAdScript::ShowAd)
      .op("DismissAd", &NativeAdScript::DismissAd)
      .op("IsAdLoaded", &NativeAdScript::IsAdLoaded)
      .op("HandleOnNativeAdClosed", &NativeAdScript::HandleOnNativeAdClosed);
}

}  // namespace game::ads
