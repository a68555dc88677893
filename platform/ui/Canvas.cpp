/*
 * Keeps a list of woken canvases per world and works out each canvas's scale from the screen size.
 * awake() adds a canvas to the list and onDestroy() takes it out, so the raw pointers in it stay
 * valid between the two. The user scale is one value shared by the canvases of all worlds.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeindex>

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace platform::ui {

LIMO_COMPONENT(Canvas) {
  type.field("referenceSize", &Canvas::referenceSize)
      .field("match", &Canvas::match)
      .field("sortOrder", &Canvas::sortOrder);
}

namespace {
float gUserScale = 1;

// The world's woken canvases: a system of the world's own, so it outlives every canvas in it.
struct AwakeCanvases : WorldSystem {
  std::vector<Canvas*> list;
};

// Returned by reference when no canvas has woken in a world, so that a lookup need not create the
// system.
const std::vector<Canvas*> kNone;
}  // namespace

const std::vector<Canvas*>& Canvas::awakeIn(const World& world) {
  const auto* s = static_cast<const AwakeCanvases*>(world.findOwnedSystem(typeid(AwakeCanvases)));
  return s ? s->list : kNone;
}

void Canvas::awake() {
  auto& s = static_cast<AwakeCanvases&>(
      world().ownedSystem(typeid(AwakeCanvases), [] { return std::make_unique<AwakeCanvases>(); }));
  s.list.push_back(this);
}

void Canvas::onDestroy() {
  auto& s = static_cast<AwakeCanvases&>(
      world().ownedSystem(typeid(AwakeCanvases), [] { return std::make_unique<AwakeCanvases>(); }));
  std::erase(s.list, this);
}

void Canvas::setUserScale(float scale) {
  // std::clamp would let NaN through, so a value that is not finite becomes 1 first.
  gUserScale = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.5f, 3.0f);
}

float Canvas::userScale() { return gUserScale; }

float Canvas::scaleFor(Vec2 screen) const {
  // A zero or negative size has no usable logarithm; the user scale alone is the answer then.
  if (referenceSize.x <= 0 || referenceSize.y <= 0 || screen.x <= 0 || screen.y <= 0) return gUserScale;
  float m = std::clamp(match, 0.0f, 1.0f);
  float lw = std::log2(screen.x / referenceSize.x);
  float lh = std::log2(screen.y / referenceSize.y);
  // On a 2560 × 720 screen with the default reference, `lw` is 1 and `lh` is 0; match 0.5 gives
  // 2^0.5, about 1.41, times the user scale.
  return std::exp2(lw + (lh - lw) * m) * gUserScale;
}

}  // namespace platform::ui
