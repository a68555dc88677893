#pragma once
// The controls card: what each key or pad control does, for the device in use (BindingText on
// its texts). The pause menu opens it. In the level scene it also opens by itself the first
// time level 1 is played: with the objective dialog, over it, and with the level's time held
// (as the pause menu holds it) until the player closes it, so that the objective is typed for
// them afterwards. Once closed it does not open by itself again ("Controls Card Seen").

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace game::menus {

class ControlsCardScript : public platform::Component {
 public:
  /// Opens by itself before the first level (the level scene's card).
  bool beforeFirstLevel = false;
  /// Shown together with this object (the objective dialog) (scene).
  platform::ObjectRef showWith;

  void start() override;
  void update() override;
  void onDisable() override;

  /// Shown and holding the level's time.
  bool holding() const { return holding_; }

 private:
  void showChildren(bool shown);
  bool firstTime();
  bool waiting_ = false;
  bool holding_ = false;
};

}  // namespace game::menus
