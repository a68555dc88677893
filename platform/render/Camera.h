#pragma once
// A view of the scene from its object's pose, looking along +z with +y up. Every active camera
// draws each frame, in increasing `depth` (then scene order), into its part of the screen; the
// one drawn last is on top. `clear` says what it wipes first: the colour and depth (a sky),
// the depth only (an overlay view over the one below), or nothing. In a scene with a sun
// (Light) a camera draws the sky behind the scene, the sun's shadows and the distance fog,
// unless `sky` is off (a map view keeps its flat background and sees no haze or shadow).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace platform {
class World;
}

namespace platform::render {

/// What a camera clears before it draws.
enum class CameraClear { Color, Depth, Nothing };

class Camera : public Component {
 public:
  /// Vertical field of view, degrees (1 … 179).
  float fieldOfView = 60;
  /// Nearest and farthest distance drawn, metres (0 < near < far).
  float nearClip = 0.3f;
  float farClip = 1000;
  /// Draw order among cameras: higher draws later, on top.
  float depth = 0;
  CameraClear clear = CameraClear::Color;
  /// Colour the screen is cleared to (CameraClear::Color); with the sky, its colour at the
  /// horizon, which the fog fades distant things toward.
  Color background{0.56f, 0.74f, 0.92f, 1};
  /// Whether the camera draws the sky, shadows and fog when the scene has a sun.
  bool sky = true;
  /// The sky's colour overhead (the background is its colour at the horizon).
  Color skyTop{0.36f, 0.56f, 0.9f, 1};
  /// Part of the screen drawn into: lower-left corner and size, fractions 0 … 1.
  Vec2 viewportPosition{0, 0};
  Vec2 viewportSize{1, 1};
  /// Objects that would cover less than this many pixels across are not drawn (a distant
  /// lamp post, a map camera's view of the props): 0 draws everything.
  float smallestPixels = 1.5f;
  /// When set, the camera draws only while this object is active in the hierarchy (a map view
  /// shows with the frame around it, and goes when the interface holding that frame goes).
  ObjectRef shownWith;

  /// Whether the camera draws this frame, as far as `shownWith` goes.
  bool shown() const;

  /// World to camera space (x right, y up, z forward), ignoring scale.
  Mat4 viewMatrix() const;
  /// Camera space to clip space for a viewport of `aspect` = width / height.
  Mat4 projectionMatrix(float aspect) const;
  /// Screen pixels (origin bottom left) of world point `p` on a screen of `screen` pixels, and
  /// its distance in front of the camera in z (negative: behind).
  Vec3 worldToScreenPoint(Vec3 p, Vec2 screen) const;
  /// The camera tagged "MainCamera" (else the first active camera), or null.
  static Camera* main(const World& world);
};

std::string fieldExpected(CameraClear*);
Value toFieldValue(CameraClear c);
bool fromFieldValue(CameraClear& out, const Value& v);

}  // namespace platform::render
