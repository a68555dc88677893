/*
 * Puts the car on this marker's pose after a short wait, once from start and again on each SetCar
 * call.
 */
#include "game/level/PlayerCarSpawnerScript.h"

#include "game/level/LevelLookups.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace game::level {

void PlayerCarSpawnerScript::start() { SetCar(); }

void PlayerCarSpawnerScript::SetCar() { startSequence(placeCar()); }

platform::Sequence PlayerCarSpawnerScript::placeCar() {
  co_await platform::waitSeconds(0.05);
  // Looked up after the wait, so a car that only appears during those 0.05 s is still found.
  platform::SceneObject* car = playerCar(world());
  if (!car) {
    platform::logWarning("PlayerCarSpawnerScript: no car (tag \"Car\") to place");
    co_return;
  }
  car->transform().setPosition(transform().position());
  car->transform().setEulerAngles(transform().eulerAngles());
}

LIMO_COMPONENT(PlayerCarSpawnerScript) { type.op("SetCar", &PlayerCarSpawnerScript::SetCar); }

}  // namespace game::level
