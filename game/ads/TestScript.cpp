/*
 * Forwards each button to one call on the ads manager, which every method reaches through the same
 * checked lookup.
 */
#include "game/ads/TestScript.h"

#include "game/ads/AdsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace game::ads {

// Returns null after a warning when the reference is unset or its manager has gone, so callers
// must test the result. The op text only names the calling method in that warning.
AdsManager* TestScript::manager(const char* op) {
  AdsManager* m = adsManager.get();
  if (!m) platform::logWarning("TestScript.{}: no ads manager", op);
  return m;
}

void TestScript::start() {
  if (AdsManager* m = manager("start")) m->RequestBanner();
}

void TestScript::LoadBanner() {
  if (AdsManager* m = manager("LoadBanner")) m->RequestBanner();
}

void TestScript::ShowBanner() {
  if (AdsManager* m = manager("ShowBanner")) m->ShowBanner();
}

void TestScript::HideBanner() {
  if (AdsManager* m = manager("HideBanner")) m->HideBanner();
}

void TestScript::LoadInterstitial() {
  if (AdsManager* m = manager("LoadInterstitial")) m->RequestAdmobInterstitial();
}

void TestScript::ShowInterstitial() {
  if (AdsManager* m = manager("ShowInterstitial")) m->ShowAdmobInterstitial();
}

void TestScript::ShowVideAd() {
  // The panel passes itself as the caller, but the manager takes the answer, so no CallBackMethod
  // is needed here.
  if (AdsManager* m = manager("ShowVideAd")) m->ShowVideoNetAd(object().ref(), true);
}

LIMO_COMPONENT(TestScript) {
  type.field("adsManager", &TestScript::adsManager)
      .op("LoadBanner", &TestScript::LoadBanner)
      .op("ShowBanner", &TestScript::ShowBanner)
      .op("HideBanner", &TestScript::HideBanner)
      .op("LoadInterstitial", &TestScript::LoadInterstitial)
      .op("ShowInterstitial", &TestScript::ShowInterstitial)
      .op("ShowVideAd", &TestScript::ShowVideAd);
}

}  // namespace game::ads
