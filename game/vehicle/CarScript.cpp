/*
 * Applies stored garage choices to a car's decorations and paint. Dress() runs at start and again
 * on request; it reads each choice from the settings, turns it into a checked index, then shows
 * one child per decoration group and sets one texture on the body material. A missing group or
 * texture list skips only its own part.
 */
#include "game/vehicle/CarScript.h"

#include "game/state/Keys.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MaterialTextures.h"

namespace game::vehicle {

namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {
// The stored 1-based choice of `key` as an index below `count`; anything else falls back to
// the first choice, so a damaged settings file never indexes past the car's parts.
int choiceIndex(platform::World& world, std::string_view key, int count) {
  // A missing entry counts as choice 1. With 5 choices a stored 3 gives index 2, while 0 or 6
  // gives a warning and index 0.
  int stored = Prefs::get(world.settings(), key, 1);
  if (stored >= 1 && stored <= count) return stored - 1;
  platform::logWarning("CarScript: stored \"{}\" = {} is not one of the {} choices; showing the first", key,
                       stored, count);
  return 0;
}
}  // namespace

void CarScript::start() { Dress(); }

void CarScript::Dress() {
  showChoice(balloons.get(), Keys::Balloons);
  showChoice(ribbons.get(), Keys::Ribbons);
  showChoice(bouqets.get(), Keys::Bouquets);
  showChoice(flowers.get(), Keys::Flowers);
  paint();
}

void CarScript::showChoice(platform::SceneObject* group, std::string_view key) {
  if (!group) {
    platform::logWarning("CarScript: no decoration group for \"{}\"", key);
    return;
  }
  platform::Transform& t = group->transform();
  // An empty group has no valid choice, and would otherwise log a misleading warning.
  if (t.childCount() == 0) return;
  int shown = choiceIndex(world(), key, t.childCount());
  // Sets both states, so a repeated Dress() also hides the previous pick.
  for (int i = 0; i < t.childCount(); ++i) t.child(i).object().setActive(i == shown);
}

void CarScript::paint() {
  if (carMaterial.empty()) return;
  // Must precede the lookup, since the fallback index 0 needs at least one texture.
  if (carTex.empty()) {
    platform::logWarning("CarScript: no paint textures for \"{}\"", carMaterial.name);
    return;
  }
  int k = choiceIndex(world(), Keys::Paint, static_cast<int>(carTex.size()));
  platform::render::MaterialTextures::of(world()).set(carMaterial.name, carTex[static_cast<size_t>(k)].name);
}

LIMO_COMPONENT(CarScript) {
  type.field("balloons", &CarScript::balloons)
      .field("ribbons", &CarScript::ribbons)
      .field("bouqets", &CarScript::bouqets)
      .field("flowers", &CarScript::flowers)
      .field("carMaterial", &CarScript::carMaterial)
      .field("carTex", &CarScript::carTex)
      .op("Dress", &CarScript::Dress);
}

}  // namespace game::vehicle
