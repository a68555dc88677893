/*
 * Widens a camera's vertical field of view on narrow screens. start() keeps the scene's value, and
 * update() fits from that value rather than the current one, so a window made wide again returns
 * to it.
 */
#include "game/menus/CameraFitWidth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace game::menus {

float CameraFitWidth::fittedFov(float vertical, float minHorizontal, float aspect) {
  // The negated test also catches NaN.
  if (!(aspect > 0) || !std::isfinite(aspect)) return vertical;
  float half = std::clamp(minHorizontal, 0.0f, 170.0f) * 0.5f * platform::kDegToRad;
  // For 60 degrees across at 4:3, tan(30°) / 1.333 is 0.433, which gives about 46.8 degrees: a
  // vertical 40 grows to that, a 50 stays.
  float needed = 2 * std::atan(std::tan(half) / aspect) * platform::kRadToDeg;
  return std::max(vertical, needed);
}

void CameraFitWidth::start() {
  camera_ = getComponent<platform::render::Camera>();
  if (!camera_) {
    platform::logWarning("CameraFitWidth on \"{}\": no camera to fit", object().name());
    return;
  }
  sceneFov_ = camera_->fieldOfView;
}

void CameraFitWidth::update() {
  if (!camera_) return;
  const platform::Vec2 screen = world().ui().screenSize();
  if (screen == fittedFor_ || screen.y <= 0) return;
  fittedFor_ = screen;
  camera_->fieldOfView = fittedFov(sceneFov_, minHorizontalFov, screen.x / screen.y);
}

LIMO_COMPONENT(CameraFitWidth) { type.field("minHorizontalFov", &CameraFitWidth::minHorizontalFov); }

}  // namespace game::menus
