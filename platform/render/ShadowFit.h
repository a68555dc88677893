#pragma once
// Where the sun's shadow map lies for one camera: a square seen straight down the light,
// `2 × radius` metres across, round a point ahead of the camera, so that the ground within
// `reach` metres in front of it is covered. The square's size never changes with the view and
// its centre moves in whole texels of the map, so that a shadow's edge falls on the same texels
// while the camera moves and turns: shadows do not crawl as the car drives.

#include "platform/core/Math.h"

namespace platform::render {

struct ShadowFit {
  /// World to the map: x and y 0 … 1 across it, z the depth 0 … 1 from the light's side.
  Mat4 toMap;
  /// World to clip space for drawing the map (x, y, z −1 … 1).
  Mat4 toClip;
  /// The light's axes: across the map (right, up) and along the light (forward).
  Vec3 right, up, forward;
  /// The middle of the square, metres across from the light's side and along it.
  Vec3 centre;
  float radius = 0;
  /// Metres one texel of the map covers, and the metres of depth from 0 to 1.
  float texel = 0, depthRange = 0;
  /// Depth before the centre (toward the light) and after it, metres; casters nearer the light
  /// than `before` are drawn flattened onto it, which keeps their shadows.
  float before = 0, after = 0;

  /// Whether a sphere at `c` of radius `r` can cast onto the square.
  bool mayCast(Vec3 c, float r) const;
};

/// The fit for a camera at `eye` looking along `forward`, a light shining along `lightForward`
/// (unit vectors), shadows reaching `reach` metres ahead, on a map of `texels` across.
ShadowFit fitShadow(Vec3 eye, Vec3 forward, Vec3 lightForward, float reach, int texels);

}  // namespace platform::render
