#pragma once
// Free mode: the town with its traffic and the player's car, no objective and no clock. At its
// start it does what a level's set-up does before and at "StartGame": the chosen car
// ("SelectedCar") and the chosen control layout ("Controls") are shown with the game interface,
// and with sound effects off the scene runs silent.

#include <vector>

#include "platform/core/Component.h"

namespace game::menus {

class FreeModeScript : public platform::Component {
 public:
  /// The game interface (pedals, camera, pause and snapshot buttons), inactive until start.
  platform::ObjectRef gameUI;
  /// The player cars, inactive until one is chosen.
  std::vector<platform::ObjectRef> cars;
  /// The control layouts in the order of "Controls" (layout 1 first).
  std::vector<platform::ObjectRef> controls;

  void awake() override;
};

}  // namespace game::menus
