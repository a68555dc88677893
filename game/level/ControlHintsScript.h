#pragma once
// Which controls the driving interface shows. The on-screen controls (pedals, steering buttons
// or wheel, gear) show where they can be used or were asked for: on a touch screen, or once
// the player has chosen a control layout (a stored "Controls"). Otherwise, at a desk with keys
// and a mouse, they would only cover the road: small key hints show instead, and pad hints too
// while a gamepad is connected. Which layout is the chosen one stays the level's and the pause
// menu's business; this only shows or hides the whole set.

#include <vector>

#include "platform/core/Component.h"

namespace platform {
class World;
}

namespace game::level {

class ControlHintsScript : public platform::Component {
 public:
  /// What only a touch screen or a chosen layout shows: the layouts' parent, the gear button.
  std::vector<platform::ObjectRef> touchControls;
  /// The keys to drive with, shown in place of the touch controls.
  platform::ObjectRef keyHints;
  /// The gamepad's controls, shown with the key hints while a pad is connected.
  platform::ObjectRef padHints;

  void onEnable() override;
  void update() override;

  /// Whether the on-screen controls are for this player: a touch screen, or a layout chosen.
  static bool onScreenControls(platform::World& world);

 private:
  void apply();
  // Both reasons to show the controls last (a touch screen stays one, a stored key stays
  // written): once shown they are not asked again.
  bool onScreen_ = false;
};

}  // namespace game::level
