#pragma once
// The easing steps of the smooth camera rig: positions turned toward the wanted one as vectors
// from the world origin (their direction swings along the great circle, their length goes
// linearly), and rotations eased linearly or along the sphere. Fractions are limited to 0 … 1.

#include "platform/core/Math.h"

namespace game::camera {

/// From `a` toward `b` by `t`: direction along the shorter arc, length linearly.
platform::Vec3 slerpVectors(platform::Vec3 a, platform::Vec3 b, float t);
/// Componentwise from `a` toward `b` (the shorter way round) by `t`, normalised.
platform::Quat lerpRotation(platform::Quat a, platform::Quat b, float t);

}  // namespace game::camera
