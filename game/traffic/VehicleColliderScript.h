#pragma once
// A traffic car's front sensor, on its "Car Front Collider" trigger. Another traffic car's body
// or the player's car entering it stops the own car; the car goes again once the sensor is clear:
// every traffic car's body that came in has left, and the player's car has left the sensor and,
// watched with a 5-unit ray, is no longer straight ahead within 5 units. The sensor and the lights
// never undo each other's stop: a green light asks holdsCar() before it lets the car go, and a
// sensor that comes clear inside a red light's volume leaves the car to the light (it goes at
// green).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game::traffic {

class TrafficLightScript;

class VehicleColliderScript : public platform::Component {
 public:
  /// How far ahead the player's car keeps this car waiting, metres.
  static constexpr float kPlayerCarRange = 5;

  /// Something ahead keeps the own car waiting: a traffic car's body in the sensor, or the
  /// player's car.
  bool holdsCar() const;

  void onTriggerEnter(platform::physics::Collider& other) override;
  void onTriggerExit(platform::physics::Collider& other) override;
  void update() override;

 private:
  /// Sends "StopVehicle" with `go` to the own car.
  void tellOwnCar(bool go);
  /// Lets the own car go if nothing ahead holds it any longer and no red light stands at it.
  void releaseIfClear();

  /// The sensor stopped the car for the player's car.
  bool isPlayerCarAhead = false;
  /// The player's car's colliders in the sensor now.
  std::vector<platform::Ref<platform::physics::Collider>> playerCarInside;
  /// The other traffic cars' bodies in the sensor now.
  std::vector<platform::Ref<platform::physics::Collider>> bodiesAhead;
  /// The lights whose volume the sensor is in now.
  std::vector<platform::Ref<TrafficLightScript>> lightsAt;
};

}  // namespace game::traffic
