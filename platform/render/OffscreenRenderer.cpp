/*
 * Makes the off-screen surface first and the renderer on it second; a failure of either gives null
 * and a reason.
 */
#include "platform/render/OffscreenRenderer.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/EglOffscreen.h"
#include "platform/render/Renderer.h"

namespace platform::render {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::start(World& world, std::string& why,
                                                            RendererOptions options) {
  Vec2 size = world.input().screenSize();
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
  r->surface_ = EglOffscreen::create(int(size.x), int(size.y), why);
  if (!r->surface_) return nullptr;
  try {
    r->renderer_ = std::make_unique<Renderer>(world, *r->surface_, std::move(options));
  } catch (const std::exception& e) {
    why = e.what();
    return nullptr;
  }
  return r;
}

OffscreenRenderer::~OffscreenRenderer() {
  // OpenGL calls act on the current context, so this surface's is made current before the renderer
  // goes, and the surface outlives it.
  if (surface_) surface_->makeCurrent();
  renderer_.reset();
}

}  // namespace platform::render
