#pragma once
// Scrolls the texture of a checkpoint's visible mesh sideways, wrapping every texture width.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::render {
class MeshRenderer;
}

namespace game::level {

class CheckpointAnimScript : public platform::Component {
 public:
  /// Current texture offset, texture widths (x in 0 … 1).
  platform::Vec2 offset{0, 0};
  /// Scroll speed, texture widths per second.
  float speed = 0.5f;
  /// The scrolled renderer, its own, taken before the first frame.
  platform::Ref<platform::render::MeshRenderer> m_renderer;

  void start() override;
  void update() override;
};

}  // namespace game::level
