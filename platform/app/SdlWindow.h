#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, optionally fullscreen
// (borderless, on the desktop's mode) and with vsync. SDL's video part must be started.

#include <memory>
#include <string>

#include "platform/app/WindowDisplayOptions.h"
#include "platform/app/WindowSettings.h"
#include "platform/render/GlSurface.h"

struct SDL_Window;

namespace platform::app {

class SdlWindow : public render::GlSurface, public DisplayWindow {
 public:
  /// Opens the window titled `title` and makes its context current; null, with the reason in
  /// `why` (what is missing), when the window or OpenGL 3.3 cannot start.
  static std::unique_ptr<SdlWindow> open(const WindowSettings& settings, const std::string& title,
                                         std::string& why);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  int width() const override;
  int height() const override;
  unsigned framebuffer() const override { return 0; }
  bool offscreen() const override { return false; }
  std::string describe() const override { return description_; }

  /// Shows the frame drawn (waits for the display when vsync is on).
  void swap();
  /// Switches borderless fullscreen on or off. Leaving it gives the window back the size it had
  /// before (SDL alone may keep reporting the fullscreen size, and the game would lay itself out
  /// for a screen it no longer has).
  void setFullscreen(bool on) override;
  /// Whether the window really has the size SDL reports: false on an X display whose window
  /// manager (or the lack of one) left a fullscreen window at its old size. True when the
  /// display cannot tell.
  bool sizeIsReal() const override;
  bool fullscreen() const override;
  /// Vsync on or off; false when the driver refuses.
  bool setVsync(bool on) override;
  /// Refresh rate of the window's display, Hz (60 when it does not say).
  int refreshRate() const override;
  /// Window size in screen pixels when not fullscreen (while fullscreen: the size it comes back
  /// to), what the settings keep.
  void windowedSize(int& w, int& h) const override;
  void setWindowedSize(int w, int h) override;
  /// The usable part of the window's display (without panels), screen pixels.
  void desktopSize(int& w, int& h) const override;
  SDL_Window* handle() const { return window_; }

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string description_;
  // The size to come back to from fullscreen.
  int windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace platform::app
