#pragma once
// Game time (scaled by the time scale) and real time, as the frame loop advances them.

#include <cstdint>

namespace platform {

class Time {
 public:
  /// Game time since the world started, seconds (scaled; at a fixed step, the step's time).
  float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
  double timePrecise() const { return inFixedStep_ ? fixedTime_ : time_; }
  /// This frame's scaled duration, seconds (the fixed step's 0.02 inside fixedUpdate).
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : deltaTime_; }
  /// This frame's real duration, seconds.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Real time since the world started, seconds.
  double unscaledTime() const { return unscaledTime_; }
  /// Speed of game time: 1 normal, 0.1 slow motion, 0.00005 paused; never negative.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  /// Game time of one physics step, seconds.
  static constexpr float fixedDeltaTime() { return 0.02f; }
  /// Most game time one frame may advance, seconds.
  static constexpr float maximumDeltaTime() { return 0.3333333f; }
  /// Frames completed since the world started.
  int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class World;
  double time_ = 0;
  double fixedTime_ = 0;
  double unscaledTime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace platform
