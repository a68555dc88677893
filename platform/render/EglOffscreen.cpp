/*
 * Sets up an OpenGL context with no window and gives it a framebuffer to draw into. create() goes
 * step by step from display to context; a step that fails undoes what came before and returns null
 * with a message. Once the context is current, resize() makes the colour and depth buffers through
 * makeTargets(). The GL calls here act on the context current on the calling thread, so resize()
 * needs this one to be current.
 */
#include "platform/render/EglOffscreen.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace platform::render {

namespace {

std::string eglErrorText() { return fmt::format("EGL error 0x{:04x}", eglGetError()); }

}  // namespace

std::unique_ptr<EglOffscreen> EglOffscreen::create(int width, int height, std::string& why) {
  // A display without a window system: Mesa's surfaceless platform.
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  // Asked without a display, EGL lists what it can do before any display exists; null means it
  // cannot even answer that.
  if (!client || std::string_view(client).find("EGL_MESA_platform_surfaceless") == std::string_view::npos) {
    why = "EGL has no surfaceless platform (Mesa's EGL, package libegl1-mesa, is needed)";
    return nullptr;
  }
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    why = "EGL could not start on the surfaceless platform (" + eglErrorText() + ")";
    return nullptr;
  }
  const char* ext = eglQueryString(display, EGL_EXTENSIONS);
  std::string_view exts = ext ? ext : "";
  // The first extension lets a context be current with no surface, the second lets it be created
  // without choosing a config; the calls below use both.
  if (exts.find("EGL_KHR_surfaceless_context") == std::string_view::npos ||
      exts.find("EGL_KHR_no_config_context") == std::string_view::npos) {
    eglTerminate(display);
    why = "EGL lacks surfaceless contexts (EGL_KHR_surfaceless_context, EGL_KHR_no_config_context)";
    return nullptr;
  }
  // The choice of API holds for the thread and must come before eglCreateContext, which would
  // otherwise make an OpenGL ES context.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    eglTerminate(display);
    why = "EGL has no desktop OpenGL (" + eglErrorText() + ")";
    return nullptr;
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                               3,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    eglTerminate(display);
    why = "no OpenGL 3.3 core context through EGL (" + eglErrorText() + ")";
    return nullptr;
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    eglDestroyContext(display, context);
    eglTerminate(display);
    why = "the EGL context cannot be made current (" + eglErrorText() + ")";
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it. From here the object owns the
  // context, and its destructor does the clean-up.
  std::unique_ptr<EglOffscreen> s(new EglOffscreen());
  s->display_ = display;
  s->context_ = context;
  s->description_ = fmt::format("OpenGL {} on {} (EGL {}.{}, off-screen)",
                                reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), major, minor);
  s->resize(width, height);
  return s;
}

EglOffscreen::~EglOffscreen() {
  if (!display_) return;
  // The deletes below act on whichever context is current, and their names would mean other
  // objects in another one.
  makeCurrent();
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Released first, because EGL puts off destroying a context that is still current.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
  // The display stays initialised: EGL keeps one per process, and the next surface (a test, a
  // second run) starts on it at once.
}

void EglOffscreen::makeCurrent() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }

void EglOffscreen::resize(int width, int height) {
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);
  // Asking for the present size again keeps the picture. The first call gets past this because
  // there is no framebuffer yet.
  if (fbo_ && width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  makeTargets();
}

void EglOffscreen::makeTargets() {
  // The names are made once and just their storage is replaced later, so a framebuffer() value
  // someone holds stays valid across a resize.
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glViewport(0, 0, width_, height_);
  // New storage has undefined contents, so it is cleared to opaque black. The framebuffer stays
  // bound on return.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace platform::render
