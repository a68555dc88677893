#pragma once
// A marker in each level's content: its world position and rotation are the car's start pose.
// 0.05 s after its first frame it puts the car (tag "Car") there.

#include "platform/core/Component.h"

namespace game::level {

class PlayerCarSpawnerScript : public platform::Component {
 public:
  void start() override;
  /// Waits 0.05 s, then gives the car this marker's world position and rotation.
  void SetCar();

 private:
  platform::Sequence placeCar();
};

}  // namespace game::level
