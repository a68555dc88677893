/*
 * Both kinds of object go through makeKept, which instantiates a template and marks the result to
 * outlive scene loads. The ensure functions search the world first, so repeated calls reuse what
 * they find; the create functions make a new object on every call.
 */
#include "game/state/ProcessObjects.h"

#include "game/state/Keys.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game::state {

namespace {
platform::SceneObject* makeKept(platform::World& world, const char* templateName, const char* name) {
  platform::SceneObject* made = world.instantiate(templateName);
  if (!made) {
    platform::logError("cannot make \"{}\" from the template \"{}\"", name, templateName);
    return nullptr;
  }
  made->setSurvivesLoads(true);
  made->setName(name);
  return made;
}
}  // namespace

platform::SceneObject* ensureAdsManager(platform::World& world, bool& created) {
  created = false;
  if (platform::SceneObject* found = world.find("AdsManager")) return found;
  platform::SceneObject* made = createAdsManager(world);
  // Stays false when the make fails, so true comes only with a non-null result.
  created = made != nullptr;
  return made;
}

platform::SceneObject* createAdsManager(platform::World& world) {
  return makeKept(world, "Prefabs/AdsManager", "AdsManager");
}

platform::SceneObject* createMusic(platform::World& world) {
  return makeKept(world, "Prefabs/Music", "Music");
}

platform::SceneObject* ensureMusic(platform::World& world) {
  // Found by tag, which makeKept does not set: it sets only the name.
  if (platform::SceneObject* found = world.findWithTag("Music")) return found;
  // The setting decides only whether to make a new object; an existing one was already returned
  // above.
  if (Prefs::get(world.settings(), Keys::Mfx) != 0) return nullptr;
  return createMusic(world);
}

}  // namespace game::state
