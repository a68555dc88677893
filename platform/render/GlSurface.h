#pragma once
// Where the renderer draws: an OpenGL 3.3 core context made current by its owner, and the
// framebuffer of that context that holds the screen (0 for a window's own, an off-screen
// framebuffer for EGL). Sizes in pixels.

#include <string>

namespace platform::render {

class GlSurface {
 public:
  virtual ~GlSurface() = default;
  /// Drawable size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// The framebuffer that is the screen.
  virtual unsigned framebuffer() const = 0;
  /// True for a surface nobody sees (headless); such a surface follows the screen size the
  /// input reports, through resize().
  virtual bool offscreen() const = 0;
  /// Changes an off-screen surface's size (a window ignores it: its size is the user's).
  virtual void resize(int /*width*/, int /*height*/) {}
  /// "OpenGL 4.5 (Core Profile) Mesa 22.3.6 on llvmpipe", for the log.
  virtual std::string describe() const = 0;
};

}  // namespace platform::render
