/*
 * Registers the camera's settings for scene files and turns its pose and lens values into matrices
 * and screen positions. worldToScreenPoint goes through viewMatrix and projectionMatrix, so a
 * label placed with it agrees with what those matrices draw. The matrices are worked out afresh on
 * every call, so a changed field or pose counts at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/EnumField.h"

namespace platform::render {

namespace {
// The order must follow CameraClear, because loadField casts the index of the name straight to the
// enum.
constexpr std::array<std::string_view, 3> kClearNames = {"Color", "Depth", "Nothing"};
}

std::string fieldExpected(CameraClear*) { return "camera clear, " + ui::enumExpected(kClearNames); }

void loadField(CameraClear& out, const nlohmann::json& j, LoadContext&) {
  out = static_cast<CameraClear>(ui::loadEnumField(j, kClearNames));
}

Value toFieldValue(CameraClear c) { return static_cast<int>(c); }

bool fromFieldValue(CameraClear& out, const Value& v) {
  const int* i = std::get_if<int>(&v);
  if (!i || *i < 0 || *i > 2) return false;
  out = static_cast<CameraClear>(*i);
  return true;
}

LIMO_COMPONENT(Camera) {
  type.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("depth", &Camera::depth)
      .field("clear", &Camera::clear)
      .field("background", &Camera::background)
      .field("sky", &Camera::sky)
      .field("skyTop", &Camera::skyTop)
      .field("viewportPosition", &Camera::viewportPosition)
      .field("viewportSize", &Camera::viewportSize)
      .field("smallestPixels", &Camera::smallestPixels)
      .field("shownWith", &Camera::shownWith);
}

bool Camera::shown() const {
  if (!shownWith.world()) return true;  // not set
  const SceneObject* frame = shownWith.get();
  return frame && frame->activeInHierarchy();
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  Quat inv = t.rotation().inverse();
  // The inverse of "rotate, then move by t" is "rotate back, then move by the rotated-back -t",
  // hence the negated position.
  Vec3 p = inv * (-t.position());
  return Mat4::trs(p, inv, {1, 1, 1});
}

Mat4 Camera::projectionMatrix(float aspect) const {
  float fov = std::clamp(fieldOfView, 1.0f, 179.0f) * kDegToRad;
  // Far is kept above near, or the divisions by f - n below would fail.
  float n = std::max(nearClip, 1e-4f), f = std::max(farClip, n * 1.001f);
  float y = 1.0f / std::tan(fov * 0.5f);
  Mat4 m;
  std::fill(std::begin(m.m), std::end(m.m), 0.0f);
  // Left-handed camera space maps straight to clip space: z forward becomes depth, w = z.
  m.m[0] = y / std::max(aspect, 1e-6f);
  m.m[5] = y;
  // Depth runs from -1 at near to 1 at far: with n = 1 and f = 3 the terms are 2 and -3, so z = 1
  // gives -1 and z = 3 gives (6 - 3) / 3 = 1.
  m.m[10] = (f + n) / (f - n);
  m.m[11] = 1;
  m.m[14] = -2 * f * n / (f - n);
  return m;
}

Vec3 Camera::worldToScreenPoint(Vec3 p, Vec2 screen) const {
  Vec3 c = viewMatrix().transformPoint(p);
  float w = screen.x * viewportSize.x, h = screen.y * viewportSize.y;
  Mat4 proj = projectionMatrix(h > 0 ? w / h : 1);
  float cw = c.z;
  // Keeps the divisions finite for a point in the camera's own plane.
  if (std::fabs(cw) < 1e-6f) cw = 1e-6f;
  float nx = (proj.m[0] * c.x) / cw, ny = (proj.m[5] * c.y) / cw;
  return {screen.x * viewportPosition.x + (nx * 0.5f + 0.5f) * w,
          screen.y * viewportPosition.y + (ny * 0.5f + 0.5f) * h, c.z};
}

Camera* Camera::main(const World& world) {
  Camera* first = nullptr;
  for (SceneObject* o : world.findAllWithTag("MainCamera"))
    if (auto* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  first = world.findComponent<Camera>();
  return first;
}

}  // namespace platform::render
