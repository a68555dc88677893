/*
 * Follows a car from behind with damped height and heading. The update step derives the roll and
 * field of view from the car's velocity and refreshes the rigid body reference; lateUpdate then
 * uses that reference and the roll to place the camera. The camera's own transform holds the
 * smoothing state for height and heading, so after another view it eases in from wherever it was
 * left.
 */
#include "game/camera/RCCCarCamera.h"

#include <algorithm>

#include "game/camera/CameraAngles.h"
#include "game/camera/CarMarkers.h"
#include "game/camera/RCCCamManager.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace game::camera {

using platform::Vec3;

namespace {
// The roll the camera shows, degrees either way, however hard the car drifts.
constexpr float kShownTilt = 10;
// Reversing counts from forward speed · 3 below −2 (about 0.67 m/s backwards): slower, a car
// rolling back on a slope or settling after a stop would swing the camera round.
constexpr float kReverseFactor = 3;
constexpr float kReverseBelow = -2;
}  // namespace

void RCCCarCamera::start() {
  if (!playerCar) {
    platform::SceneObject* car = findCar(world(), "RCCCarCamera");
    // Without a car playerCar stays empty, and both update methods return early until something
    // assigns it.
    if (!car) return;
    playerCar = car;
  }
  playerRigid_ = playerCar.get()->getComponent<platform::physics::Rigidbody>();
  cam_ = getComponent<platform::render::Camera>();
  if (RCCCamManager* switcher = getComponent<RCCCamManager>()) switcher->target = playerCar;
}

void RCCCarCamera::update() {
  platform::SceneObject* car = playerCar.get();
  if (!car) return;
  auto* body = car->getComponent<platform::physics::Rigidbody>();
  // Follows a change of car or body. A null result is stored too, which makes lateUpdate stop as
  // well.
  if (body != playerRigid_.get()) playerRigid_ = body;
  if (!body) return;
  float dt = world().time().deltaTime();
  Vec3 local = car->transform().inverseTransformDirection(body->velocity);
  // The roll opposes the sideways speed: sliding at +5 m/s aims for -5 degrees. With a 0.02 s
  // frame, 4% of the gap is closed.
  tiltAngle_ = lerpClamped(tiltAngle_, std::clamp(-local.x, -35.0f, 35.0f), 2 * dt);
  // The widening is linear up to 50 m/s: at 25 m/s the factor is 25 * 3 / 150 = 0.5, which gives
  // 60 degrees with the default limits.
  if (platform::render::Camera* cam = cam_.get())
    cam->fieldOfView = lerpClamped(minimumFOV, maximumFOV, body->velocity.length() * 3 / 150);
}

void RCCCarCamera::lateUpdate() {
  platform::SceneObject* car = playerCar.get();
  platform::physics::Rigidbody* body = playerRigid_.get();
  if (!car || !body) return;
  float dt = world().time().deltaTime();
  const platform::Transform& ct = car->transform();
  Vec3 carPos = ct.position();

  float wantedHeading = ct.eulerAngles().y;
  if (ct.inverseTransformDirection(body->velocity).z * kReverseFactor < kReverseBelow) wantedHeading += 180;
  // Starts from the camera's present yaw, so a switch between forward and reverse swings it round
  // over several frames instead of jumping.
  float heading = lerpAngle(transform().eulerAngles().y, wantedHeading, rotationDamping * dt);
  float y = lerpClamped(transform().position().y, carPos.y + height, heightDamping * dt);

  // The offset is purely horizontal; the height it carries over from the car is replaced by the
  // damped one on the next line.
  Vec3 pos = carPos - (platform::Quat::euler(0, heading, 0) * Vec3::forward()) * distance;
  pos.y = y + defaultHeight_;
  transform().setPosition(pos);
  transform().lookAt(carPos + Vec3{0, heightOffset, 0});
  Vec3 e = transform().eulerAngles();
  // The roll has to come after lookAt, which sets the rotation anew; pitch and yaw are read back
  // and kept.
  transform().setEulerAngles({e.x, e.y, std::clamp(tiltAngle_, -kShownTilt, kShownTilt)});
}

LIMO_COMPONENT(RCCCarCamera) {
  type.field("playerCar", &RCCCarCamera::playerCar)
      .field("distance", &RCCCarCamera::distance)
      .field("height", &RCCCarCamera::height)
      .field("heightOffset", &RCCCarCamera::heightOffset)
      .field("heightDamping", &RCCCarCamera::heightDamping)
      .field("rotationDamping", &RCCCarCamera::rotationDamping)
      .field("minimumFOV", &RCCCarCamera::minimumFOV)
      .field("maximumFOV", &RCCCarCamera::maximumFOV)
      .field("maximumTilt", &RCCCarCamera::maximumTilt);
}

}  // namespace game::camera
