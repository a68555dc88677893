#pragma once
// An OpenGL 3.3 core context without any window: EGL on Mesa's surfaceless platform (llvmpipe
// on a machine without a GPU), drawing into a framebuffer of its own. Headless runs render and
// capture real pictures through it.

#include <memory>
#include <string>

#include "platform/render/GlSurface.h"

namespace platform::render {

class EglOffscreen : public GlSurface {
 public:
  /// Starts EGL and makes a `width` × `height` screen, current on this thread; null, with
  /// the reason in `why`, when EGL or OpenGL 3.3 cannot start here.
  static std::unique_ptr<EglOffscreen> create(int width, int height, std::string& why);
  ~EglOffscreen() override;
  EglOffscreen(const EglOffscreen&) = delete;
  EglOffscreen& operator=(const EglOffscreen&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  unsigned framebuffer() const override { return fbo_; }
  bool offscreen() const override { return true; }
  /// New size (1 … 8192 pixels each way); the picture is cleared.
  void resize(int width, int height) override;
  std::string describe() const override { return description_; }
  /// Makes this context current on the calling thread.
  void makeCurrent();

 private:
  EglOffscreen() = default;
  void makeTargets();
  void* display_ = nullptr;
  void* context_ = nullptr;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  std::string description_;
};

}  // namespace platform::render
