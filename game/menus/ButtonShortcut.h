#pragma once
// A key for an on-screen button: when the bound action (Bindings.h) goes down, the button on
// this object is tapped at its centre, as a finger would tap it, so that the key does exactly
// what the button does and nothing while the button is hidden or covered (a dialog over it, the
// pause menu). The snapshot button of the driving interface carries one for "Snapshot".

#include <string>

#include "platform/core/Component.h"

namespace game::menus {

class ButtonShortcut : public platform::Component {
 public:
  /// The action whose controls tap the button.
  std::string action;

  void update() override;
};

}  // namespace game::menus
