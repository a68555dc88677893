/*
 * Stateless helpers that work on the world and settings handed in. Lookups go by name or tag on
 * each call, while making the long-lived objects is passed on to the state helpers.
 */
#include "game/menus/MenuSupport.h"

#include "game/ads/AdsManager.h"
#include "game/state/Keys.h"
#include "game/state/ProcessObjects.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game::menus {

namespace Prefs = state::Prefs;

void MenuSupport::click(platform::World& world, const platform::Ref<platform::audio::AudioSource>& sound) {
  if (!Prefs::sfxOn(world.settings())) return;
  if (platform::audio::AudioSource* s = sound.get()) s->play();
}

ads::AdsManager* MenuSupport::findAdsManager(platform::World& world) {
  platform::SceneObject* o = world.find(kAdsName);
  return o ? o->getComponent<ads::AdsManager>() : nullptr;
}

// Uses the caller's reference and does not search, so a screen whose lookup found nothing drops
// its events until it sets that reference again.
void MenuSupport::logEvent(const platform::Ref<ads::AdsManager>& ads, const std::string& text,
                           std::string_view screen) {
  if (ads::AdsManager* a = ads.get())
    a->LogEvent(text);
  else
    platform::logWarning("{}: no ads manager; usage event \"{}\" dropped", screen, text);
}

// Null means either that no object was made or that the object lacks the component; only the
// second case is logged here, and that object stays in the world.
ads::AdsManager* MenuSupport::createAdsManager(platform::World& world) {
  platform::SceneObject* o = state::createAdsManager(world);
  if (!o) return nullptr;
  auto* manager = o->getComponent<ads::AdsManager>();
  if (!manager) platform::logError("MenuSupport: template \"{}\" has no AdsManager", kAdsTemplate);
  return manager;
}

platform::SceneObject* MenuSupport::createMusic(platform::World& world) { return state::createMusic(world); }

void MenuSupport::ensureMusic(platform::World& world) { state::ensureMusic(world); }

platform::audio::AudioSource* MenuSupport::musicSource(platform::World& world) {
  platform::SceneObject* music = world.findWithTag(kMusicName);
  return music ? music->getComponent<platform::audio::AudioSource>() : nullptr;
}

}  // namespace game::menus
