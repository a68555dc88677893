/*
 * Makes a window with an OpenGL context and reports or changes its size, fullscreen state and
 * vsync. open wraps the two raw handles in an object only once both work; until then each failure
 * path frees them itself, afterwards the destructor does. width and height are drawable pixels,
 * while the other sizes are in SDL's window units, and the two can differ on a high-DPI display.
 * The stored windowed size carries over a stay in fullscreen.
 */
#include "platform/app/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

namespace platform::app {

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& s, const std::string& title,
                                           std::string& why) {
  // SDL uses these attributes while making the window and the context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        s.width, s.height, flags);
  if (!window) {
    why = fmt::format("no window with OpenGL could be made ({})", SDL_GetError());
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    why = fmt::format("OpenGL 3.3 (core profile) cannot start ({})", SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // epoxy gives major times ten plus minor, so 4.6 reads as 46. The query needs a current context,
  // which SDL_GL_CreateContext has just made.
  if (epoxy_gl_version() < 33) {
    why = fmt::format("the OpenGL driver offers version {}.{}; 3.3 is needed", epoxy_gl_version() / 10,
                      epoxy_gl_version() % 10);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->window_ = window;
  w->context_ = context;
  // Kept even when the window opens fullscreen: setFullscreen has recorded no size then, and
  // leaving fullscreen falls back on this one.
  w->windowedWidth_ = s.width;
  w->windowedHeight_ = s.height;
  w->setVsync(s.vsync);
  w->description_ =
      fmt::format("OpenGL {} on {} ({} window)", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)), SDL_GetCurrentVideoDriver());
  return w;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

int SdlWindow::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int SdlWindow::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::setFullscreen(bool on) {
  // Without this return, a repeated call with on set would record the fullscreen size as the
  // windowed one.
  if (on == fullscreen()) return;
  if (on) {
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  if (windowedWidth_ > 0 && windowedHeight_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

bool SdlWindow::sizeIsReal() const {
  SDL_SysWMinfo info;
  // SDL reads the version to learn which layout of info the caller was built with, so it must be
  // filled in before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  XWindowAttributes real;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &real)) return true;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return real.width == w && real.height == h;
}

bool SdlWindow::fullscreen() const {
  // The desktop flag includes the bit of plain fullscreen, so a nonzero result covers both kinds.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlWindow::setVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

int SdlWindow::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

void SdlWindow::windowedSize(int& w, int& h) const {
  if (fullscreen() && windowedWidth_ > 0 && windowedHeight_ > 0) {
    w = windowedWidth_;
    h = windowedHeight_;
    return;
  }
  SDL_GetWindowSize(window_, &w, &h);
}

void SdlWindow::setWindowedSize(int w, int h) {
  windowedWidth_ = w;
  windowedHeight_ = h;
  // While fullscreen the size waits for the window to leave it.
  if (!fullscreen()) SDL_SetWindowSize(window_, w, h);
}

void SdlWindow::desktopSize(int& w, int& h) const {
  SDL_Rect r{0, 0, 0, 0};
  int display = SDL_GetWindowDisplayIndex(window_);
  // When the usable area is not available, the whole desktop mode stands in for it; when that
  // fails as well, the result is 0 by 0, which callers must expect.
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &r) != 0) {
    SDL_DisplayMode mode;
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0) r.w = mode.w, r.h = mode.h;
  }
  w = r.w;
  h = r.h;
}

}  // namespace platform::app
