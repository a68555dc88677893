#pragma once
// Process-wide flags of the car controller and the driver input.

namespace game::state {

struct Constants {
  /// Game-over flag of the car controller; nothing in the game sets it true.
  static inline bool isGameOver = false;
  /// Slow motion is on (time scale 0.1).
  static inline bool isSlowMotion = false;

  /// Back to the values of a fresh process (tests only).
  static void resetForTests() {
    isGameOver = false;
    isSlowMotion = false;
  }
};

}  // namespace game::state
