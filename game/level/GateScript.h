#pragma once
// A gate of two wings that swing open, once, when anything enters its trigger volume.

#include "platform/core/Component.h"

namespace game::level {

class GateScript : public platform::Component {
 public:
  /// The wing that turns to local y = -160 degrees.
  platform::ObjectRef leftGate;
  /// The wing that turns to local y = +160 degrees.
  platform::ObjectRef rightGate;

  void onTriggerEnter(platform::physics::Collider& other) override;

 private:
  bool opened_ = false;
};

}  // namespace game::level
