#pragma once
// Sits on the background-music object: keeps it across scene loads, and keeps it single. A
// copy that wakes while another object tagged "Music" lives (a scene that holds one of its
// own) switches itself off before its source can start, and goes.

#include "platform/core/Component.h"

namespace game::menus {

class MenuMusic : public platform::Component {
 public:
  /// Marks the object to survive loads, or removes it when another music object exists.
  void awake() override;
};

}  // namespace game::menus
