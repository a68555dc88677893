/*
 * Shakes an object by giving it a new random offset from a remembered centre each frame until a
 * countdown runs out. ShakeCamera arms it and update does the work. shakeDuration is both the
 * setting and the running countdown, so awake stores a copy for each later shake to start from.
 */
#include "game/camera/CameraShakeScript.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace game::camera {

void CameraShakeScript::awake() {
  if (!camTransform) camTransform = &object();
  // Kept whether or not the scene names the shaken object, so a scene that does still shakes.
  camShakeDuration = shakeDuration;
}

void CameraShakeScript::onEnable() {
  if (platform::SceneObject* cam = camTransform.get()) originalPos = cam->transform().localPosition();
}

// Calling it during a shake restarts the full time. A missing caption only logs a warning; the
// shake still starts.
void CameraShakeScript::ShakeCamera() {
  if (platform::SceneObject* text = crashText.get())
    text->setActive(true);
  else
    platform::logWarning("CameraShakeScript on \"{}\": no crash caption to show", object().name());
  canShake = true;
  shakeDuration = camShakeDuration;
}

void CameraShakeScript::update() {
  if (!canShake) return;
  platform::SceneObject* cam = camTransform.get();
  if (shakeDuration > 0 && cam) {
    // Offsets are added to the stored centre, not to the current position, so they do not build up
    // into a drift.
    cam->transform().setLocalPosition(originalPos + world().random().insideUnitSphere() * shakeAmount);
    // With a duration of 1 and a decreaseFactor of 2, the shake lasts about half a second of game
    // time.
    shakeDuration -= world().time().deltaTime() * decreaseFactor;
  } else {
    canShake = false;
  }
}

LIMO_COMPONENT(CameraShakeScript) {
  type.field("camTransform", &CameraShakeScript::camTransform)
      .field("shakeDuration", &CameraShakeScript::shakeDuration)
      .field("shakeAmount", &CameraShakeScript::shakeAmount)
      .field("decreaseFactor", &CameraShakeScript::decreaseFactor)
      .field("crashText", &CameraShakeScript::crashText)
      .op("ShakeCamera", &CameraShakeScript::ShakeCamera);
}

}  // namespace game::camera
