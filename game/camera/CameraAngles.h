#pragma once
// Angle helpers shared by the cameras (degrees throughout).

#include <algorithm>
#include <cmath>

namespace game::camera {

/// `t` limited to 0 … 1.
inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

/// One turn folded out of `angle` (below −360: +360; then above 360: −360), then limited to
/// [min, max]. Used for orbit pitch.
inline float clampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

/// From `from` toward `to` by the fraction `t` (0 … 1, clamped), along the shorter arc.
inline float lerpAngle(float from, float to, float t) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta < 0) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return from + delta * clamp01(t);
}

/// From `from` toward `to` by the fraction `t` (0 … 1, clamped).
inline float lerpClamped(float from, float to, float t) { return from + (to - from) * clamp01(t); }

}  // namespace game::camera
