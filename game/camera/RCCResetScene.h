#pragma once
// The test scenes' way to start over: releasing the key "r" reloads the current scene.

#include "platform/core/Component.h"

namespace game::camera {

class RCCResetScene : public platform::Component {
 public:
  /// On the release of "r" (not its press, so the key held over the reload does no more).
  void update() override;
};

}  // namespace game::camera
