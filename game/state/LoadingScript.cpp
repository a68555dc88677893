/*
 * Looks the ads manager up once, makes the ad calls only if it is found, and starts the timed
 * scene change either way, so that missing ads do not hold up loading.
 */
#include "game/state/LoadingScript.h"

#include "game/ads/AdsManager.h"
#include "game/state/Constansts.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace game::state {

void LoadingScript::start() {
  platform::SceneObject* holder = world().find("AdsManager");
  adsManager = holder ? holder->getComponent<ads::AdsManager>() : nullptr;
  if (ads::AdsManager* manager = adsManager.get()) {
    manager->HideBanner();
    manager->ShowNativeAd();
  } else if (!holder) {
    // Opened on its own: no banner to hide and no native ad to show.
    platform::logWarning("LoadingScript: no \"AdsManager\" object; loading without ads");
  } else {
    platform::logWarning("LoadingScript: the \"AdsManager\" object has no ads manager; loading without ads");
  }
  startSequence(LoadLevel());
}

platform::Sequence LoadingScript::LoadLevel() {
  co_await platform::waitSeconds(4);
  // Read after the wait, so a scene name set during those 4 s is the one that counts.
  world().loadScene(Constansts::SceneToLoad);
}

LIMO_COMPONENT(LoadingScript) {}

}  // namespace game::state
