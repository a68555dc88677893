#include "game/camera/CameraJolt.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game::camera {

void CameraJolt::Jolt(float size) {
  if (left_ > 0 && size_ * (left_ / duration) >= size) return;
  size_ = size;
  left_ = duration;
}

void CameraJolt::takeBack() {
  if (applied_ == platform::Vec3{}) return;
  transform().setPosition(transform().position() - applied_);
  applied_ = {};
}

void CameraJolt::update() { takeBack(); }

void CameraJolt::lateUpdate() {
  takeBack();
  if (left_ <= 0) return;
  left_ -= world().time().deltaTime();
  float now = size_ * std::max(0.0f, left_ / duration);
  // A shake of its own, not drawn from the game's generator: a knock must not change what the
  // traffic does next.
  float t = static_cast<float>(world().time().timePrecise()) * 60;
  applied_ = platform::Vec3{std::sin(t * 1.7f), std::sin(t * 2.3f + 1), std::sin(t * 2.9f + 2)} * now;
  transform().setPosition(transform().position() + applied_);
}

void CameraJolt::onDisable() {
  takeBack();
  left_ = 0;
}

LIMO_COMPONENT(CameraJolt) { type.field("duration", &CameraJolt::duration).op("Jolt", &CameraJolt::Jolt); }

}  // namespace game::camera
