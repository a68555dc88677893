#pragma once
// A short jolt of the camera it sits on ("Jolt" with a size in metres): after the other
// cameras have placed it for the frame, it is pushed off by a random offset that dies away in
// `duration` seconds, and the offset is taken back before the next frame's cameras run, so the
// follow cameras never see it.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game::camera {

class CameraJolt : public platform::Component {
 public:
  /// Seconds a jolt takes to die away.
  float duration = 0.3f;

  /// Starts a jolt of `size` metres (a stronger one running is kept).
  void Jolt(float size);
  void update() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  void takeBack();
  float size_ = 0;
  float left_ = 0;
  platform::Vec3 applied_{};
};

}  // namespace game::camera
