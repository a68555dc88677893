#pragma once
// The crash camera's shake: on "ShakeCamera" it shows the crash caption and jitters the camera
// round the local position it had when it became active, for the configured time. The camera
// is not put back afterwards; it keeps its last jittered position.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game::camera {

class CameraShakeScript : public platform::Component {
 public:
  /// The object shaken; its own object when unset.
  platform::ObjectRef camTransform;
  /// Seconds of shaking (scene); while shaking, the time left.
  float shakeDuration = 0;
  /// Radius of the jitter, metres.
  float shakeAmount = 0.7f;
  /// Speed of the countdown, 1 = real seconds of game time.
  float decreaseFactor = 1;
  /// The crash caption, shown when the shake starts.
  platform::ObjectRef crashText;

  /// Takes its own object when none is set, and keeps the configured duration.
  void awake() override;
  /// Remembers the shaken object's local position.
  void onEnable() override;
  /// Jitters while a shake runs.
  void update() override;

  /// Message "ShakeCamera": shows the caption and starts a shake of the configured duration.
  void ShakeCamera();

  /// A shake is running.
  bool shaking() const { return canShake; }
  /// The local position jittered round.
  platform::Vec3 shakeCentre() const { return originalPos; }

 private:
  platform::Vec3 originalPos{};
  bool canShake = false;
  float camShakeDuration = 0;
};

}  // namespace game::camera
