/*
 * Picks a picture and starts a timed reveal when the panel starts, then handles its two buttons,
 * both of which deactivate the object this component sits on.
 */
#include "game/ads/CustomAdScript.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"

namespace game::ads {

void CustomAdScript::start() {
  // With no pictures the size is 0, so index 0 fails the test below and nothing is activated.
  int index = world().random().rangeInt(0, static_cast<int>(adImages.size()));
  if (index < static_cast<int>(adImages.size())) {
    if (platform::SceneObject* picture = adImages[static_cast<size_t>(index)].get()) picture->setActive(true);
  }
  startSequence(ShowAdLater());
}

platform::Sequence CustomAdScript::ShowAdLater() {
  co_await platform::waitSeconds(2);
  if (platform::SceneObject* ad = Ad.get()) ad->setActive(true);
}

void CustomAdScript::AdClick() {
  // Closes first, so a tap dismisses the panel even when an empty storeId keeps the link from
  // being opened.
  object().setActive(false);
  if (storeId.empty()) {
    platform::logWarning("CustomAdScript: no store id: the store page is not opened");
    return;
  }
  platform::device::Services::of(world()).links().open("market://details?id=" + storeId);
}

void CustomAdScript::CrossClicked() { object().setActive(false); }

LIMO_COMPONENT(CustomAdScript) {
  type.field("Ad", &CustomAdScript::Ad)
      .field("adImages", &CustomAdScript::adImages)
      .field("storeId", &CustomAdScript::storeId)
      .op("AdClick", &CustomAdScript::AdClick)
      .op("CrossClicked", &CustomAdScript::CrossClicked);
}

}  // namespace game::ads
