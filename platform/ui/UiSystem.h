#pragma once
// Skeleton: the user-interface system (to be completed). The World calls only what is declared.

namespace platform {
class World;
}

namespace platform::ui {

class UiSystem {
 public:
  explicit UiSystem(World& world) : world_(world) {}
  /// Delivers this frame's pointer events to the top-most widgets (before every update).
  void deliverPointerEvents();

 private:
  World& world_;
};

}  // namespace platform::ui
