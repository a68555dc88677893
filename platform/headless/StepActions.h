#pragma once
// Applies the action steps of a scenario to a world: scripted input (keys, axes, the pointer as
// the mouse, the accelerometer), clicks on widgets, operations by name, stored settings,
// component fields, object poses and the time scale.

#include <string>

#include "platform/headless/ScenarioStep.h"

namespace platform {
class World;
}

namespace platform::headless {

/// Performs action steps on one world.
class StepActions {
 public:
  explicit StepActions(World& world) : world_(world) {}
  /// Applies action `step`. Returns empty on success, else why it could not be done (an object
  /// that is missing, an operation nobody has, a value a field does not take).
  std::string apply(const ScenarioStep& step);

 private:
  std::string pointerAt(const ScenarioStep& step, Vec2& out);
  std::string call(const ScenarioStep& step);
  std::string setField(const ScenarioStep& step);
  std::string place(const ScenarioStep& step);

  World& world_;
};

}  // namespace platform::headless
