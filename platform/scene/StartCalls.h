#pragma once
// Runs a list of bound calls when its object first starts: the way a scene wires "when this
// scene begins, do that" (start the car's engine sound, show a panel) without a component of
// its own.

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace platform::scene {

class StartCalls : public Component {
 public:
  /// Called in order, once, before the object's first frame.
  CallList calls;

  void start() override { invokeAll(calls); }
};

}  // namespace platform::scene
