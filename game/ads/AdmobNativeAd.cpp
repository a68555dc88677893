/*
 * Displays a native ad in two steps: SetupAd stores the ad and raises canShow, and the next update
 * copies its pictures and texts into the widgets, registers their objects with the ad and
 * activates the panel. Unset widgets are skipped when filling and registered as empty references.
 */
#include "game/ads/AdmobNativeAd.h"

#include "game/device/DeviceCheck.h"
#include "platform/ads/NativeAd.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace game::ads {

namespace {
// Turns a missing widget into an empty reference, so the register calls below need no null test
// each.
platform::ObjectRef objectOf(const platform::Component* c) {
  return c ? c->object().ref() : platform::ObjectRef();
}
}  // namespace

void AdmobNativeAd::SetupAd(std::shared_ptr<platform::ads::NativeAd> m_adNative) {
  // The scale is set, not multiplied, so a second ad on a tablet leaves the panel at 0.75 and does
  // not shrink it to 0.5625.
  if (device::DeviceCheck::isTable(world())) transform().setLocalScale({0.75f, 0.75f, 0.75f});
  adNative = std::move(m_adNative);
  canShow = true;
}

void AdmobNativeAd::update() {
  if (!canShow) return;
  // Lowered before the checks, so each hand-over gets one attempt: a null ad or one without a main
  // picture is not tried again every frame.
  canShow = false;
  platform::ads::NativeAd* ad = adNative.get();
  if (!ad) return;
  std::vector<std::string> images = ad->mainImages();
  if (images.empty()) return;

  std::string image = images.front();
  std::string choices = ad->adChoicesLogo();
  std::string icon = ad->icon();
  if (auto* w = adImage.get()) w->texture = image;
  if (auto* w = adChoices.get()) w->texture = choices;
  if (auto* w = adIcon.get()) w->texture = icon;
  if (auto* w = adHeadline.get()) w->text = ad->headline();
  if (auto* w = adBodyText.get()) w->text = ad->body();
  if (auto* w = adAdvertiser.get()) w->text = ad->advertiser();
  if (auto* w = adCallToAction.get()) w->text = ad->callToAction();

  ad->registerImageObjects({objectOf(adImage.get())});
  ad->registerAdChoicesLogoObject(objectOf(adChoices.get()));
  ad->registerIconObject(objectOf(adIcon.get()));
  ad->registerHeadlineObject(objectOf(adHeadline.get()));
  ad->registerBodyObject(objectOf(adBodyText.get()));
  ad->registerAdvertiserObject(objectOf(adAdvertiser.get()));
  ad->registerCallToActionObject(objectOf(adCallToAction.get()));

  // Activated last, so that the panel does not appear with unfilled widgets.
  if (platform::SceneObject* panel = nativeAdPanel.get()) panel->setActive(true);
}

LIMO_COMPONENT(AdmobNativeAd) {
  type.field("canShow", &AdmobNativeAd::canShow)
      .field("nativeAdPanel", &AdmobNativeAd::nativeAdPanel)
      .field("adChoices", &AdmobNativeAd::adChoices)
      .field("adImage", &AdmobNativeAd::adImage)
      .field("adIcon", &AdmobNativeAd::adIcon)
      .field("adHeadline", &AdmobNativeAd::adHeadline)
      .field("adBodyText", &AdmobNativeAd::adBodyText)
      .field("adAdvertiser", &AdmobNativeAd::adAdvertiser)
      .field("adCallToAction", &AdmobNativeAd::adCallToAction);
}

}  // namespace game::ads
