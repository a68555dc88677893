#pragma once
// Keeps a camera's view wide enough across the screen: the camera's field of view is vertical,
// so a narrow window (4:3, square) would cut the sides of what it frames. On a screen narrower
// than `minHorizontalFov` allows, the vertical field of view grows until the view across is
// that wide; on a wider one the camera keeps the field of view the scene gave it. Worked out
// again whenever the screen changes size.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::render {
class Camera;
}

namespace game::menus {

class CameraFitWidth : public platform::Component {
 public:
  /// The narrowest view across the screen, degrees (0 … 170).
  float minHorizontalFov = 60;

  void start() override;
  void update() override;

  /// The vertical field of view (degrees) that shows at least `minHorizontal` degrees across a
  /// screen of `aspect` (width / height), never less than `vertical`.
  static float fittedFov(float vertical, float minHorizontal, float aspect);

 private:
  platform::render::Camera* camera_ = nullptr;
  float sceneFov_ = 60;
  platform::Vec2 fittedFor_{};
};

}  // namespace game::menus
