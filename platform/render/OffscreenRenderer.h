#pragma once
// Rendering without a window: an EGL off-screen surface of the input's screen size and a
// renderer on it, for headless runs asked to draw (--render) and for tests.

#include <memory>
#include <string>

#include "platform/render/RendererOptions.h"

namespace platform {
class World;
}

namespace platform::render {

class EglOffscreen;
class Renderer;

class OffscreenRenderer {
 public:
  /// Starts EGL and a renderer for `world`; null, with the reason in `why`, when it cannot.
  static std::unique_ptr<OffscreenRenderer> start(World& world, std::string& why,
                                                  RendererOptions options = {});
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  Renderer& renderer() { return *renderer_; }
  EglOffscreen& surface() { return *surface_; }

 private:
  OffscreenRenderer() = default;
  std::unique_ptr<EglOffscreen> surface_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace platform::render
