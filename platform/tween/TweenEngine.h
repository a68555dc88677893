#pragma once
// Skeleton: the tween engine (to be completed). The World calls only what is declared here.

namespace platform {
class World;
}

namespace platform::tween {

class TweenEngine {
 public:
  explicit TweenEngine(World& world) : world_(world) {}
  /// Advances every running tween by `scaledDt` seconds of game time (frame step 5).
  void advance(float scaledDt);

 private:
  World& world_;
};

}  // namespace platform::tween
