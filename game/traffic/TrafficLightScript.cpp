#include "game/traffic/TrafficLightScript.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/traffic/SceneRoot.h"
#include "game/traffic/VehicleColliderScript.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace game::traffic {

namespace {

constexpr int kRed = 1;
constexpr int kGreen = 3;
// Amber before and after green, and the all-red gap before the next light of the ring, seconds.
constexpr float kAmberSeconds = 1;
constexpr float kAllRedSeconds = 2;

bool isFrontCollider(const platform::physics::Collider& c) {
  return c.object().name() == "Car Front Collider";
}

}  // namespace

std::vector<TrafficLightScript*> TrafficLightScript::ring() const {
  const platform::Transform* parent = transform().parent();
  const std::vector<platform::Transform*>& siblings = parent ? parent->children() : world().rootTransforms();
  std::vector<TrafficLightScript*> out;
  // Siblings that are not lights (a sign, a decoration) are no part of the ring.
  for (platform::Transform* s : siblings)
    if (auto* light = s->object().getComponent<TrafficLightScript>()) out.push_back(light);
  return out;
}

void TrafficLightScript::GetCorrespondingLight() {
  const std::vector<TrafficLightScript*> lightsOfRing = ring();
  auto self = std::find(lightsOfRing.begin(), lightsOfRing.end(), this);
  if (self == lightsOfRing.end()) return;
  auto next = std::next(self);
  correspondingLight = next == lightsOfRing.end() ? lightsOfRing.front() : *next;
}

void TrafficLightScript::setLamp(int state, bool on) {
  const size_t i = static_cast<size_t>(state - 1);
  if (i < lights.size())
    if (platform::SceneObject* lamp = lights[i].get()) lamp->setActive(on);
}

void TrafficLightScript::start() {
  GetCorrespondingLight();
  const std::vector<TrafficLightScript*> lightsOfRing = ring();
  const bool first = !lightsOfRing.empty() && lightsOfRing.front() == this;
  if (first) isRedLight = false;
  // Every lamp off, whatever the scene left on, so that exactly one shows.
  for (int state = 1; state <= 4; ++state) setLamp(state, false);
  if (first) {
    currentLightNum = kGreen;
    startSequence(ChangeLight(signalDuration));
  }
  setLamp(currentLightNum, true);
}

platform::Sequence TrafficLightScript::ChangeLight(float delay) {
  co_await platform::waitSeconds(delay);
  setLamp(currentLightNum, false);
  currentLightNum = currentLightNum % 4 + 1;
  setLamp(currentLightNum, true);
  if (currentLightNum == kGreen) {
    isRedLight = false;
    startSequence(ChangeLight(signalDuration));
  } else if (currentLightNum == kRed) {
    isRedLight = true;
    if (TrafficLightScript* next = correspondingLight.get())
      next->startSequence(next->ChangeLight(kAllRedSeconds));
  } else {
    isRedLight = true;
    startSequence(ChangeLight(kAmberSeconds));
  }
}

void TrafficLightScript::onTriggerEnter(platform::physics::Collider& other) {
  if (isFrontCollider(other) && isRedLight)
    platform::sendMessage(sceneRoot(other.object()), "StopVehicle", false);
}

void TrafficLightScript::onTriggerStay(platform::physics::Collider& other) {
  if (!isFrontCollider(other) || isRedLight) return;
  // A car that reached the line on red is let go in the first step of green, but green is no
  // licence to drive into a car ahead: one whose own sensor holds it (a car queued just past the
  // line, one that slowed in its turn, the player's car) waits until its sensor lets it go.
  // Without this check the release, sent every step while the sensor passes the light, would
  // undo the sensor's stop, and the car would keep driving with the other car inside its sensor.
  const auto* sensor = other.object().getComponent<VehicleColliderScript>();
  if (sensor && sensor->holdsCar()) return;
  platform::sendMessage(sceneRoot(other.object()), "StopVehicle", true);
}

LIMO_COMPONENT(TrafficLightScript) {
  type.field("lights", &TrafficLightScript::lights)
      .field("signalDuration", &TrafficLightScript::signalDuration)
      .field("isRedLight", &TrafficLightScript::isRedLight)
      .field("correspondingLight", &TrafficLightScript::correspondingLight)
      .op("GetCorrespondingLight", &TrafficLightScript::GetCorrespondingLight)
      .check([](const TrafficLightScript& l) -> std::string {
        if (l.lights.size() != 4)
          return fmt::format("lights: needs 4 lamp objects (states 1 to 4), has {}", l.lights.size());
        if (l.signalDuration < 0) return "signalDuration: must not be negative";
        return {};
      });
}

}  // namespace game::traffic
