#pragma once
// A traffic car's front sensor, on its "Car Front Collider" trigger. Another traffic car's body
// or the player's car entering it stops the own car; the other traffic car's body leaving lets
// it go. The player's car is watched with a 5-unit ray instead: the car waits until the
// player's car is no longer straight ahead within 5 units.

#include "platform/core/Component.h"

namespace game::traffic {

class VehicleColliderScript : public platform::Component {
 public:
  /// How far ahead the player's car keeps this car waiting, metres.
  static constexpr float kPlayerCarRange = 5;

  void onTriggerEnter(platform::physics::Collider& other) override;
  void onTriggerExit(platform::physics::Collider& other) override;
  void update() override;

 private:
  /// Sends "StopVehicle" with `go` to the own car.
  void tellOwnCar(bool go);

  /// The sensor stopped the car for the player's car.
  bool isPlayerCarAhead = false;
};

}  // namespace game::traffic
