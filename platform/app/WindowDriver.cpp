#include "platform/app/WindowDriver.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "platform/ads/WindowPresenter.h"
#include "platform/app/LogFile.h"
#include "platform/app/PadMappings.h"
#include "platform/app/SdlWindow.h"
#include "platform/app/WindowDisplayOptions.h"
#include "platform/audio/Audio.h"
#include "platform/audio/OpenAlAudio.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/CurlWeb.h"
#include "platform/device/Services.h"
#include "platform/device/SpawnLinks.h"
#include "platform/headless/RunSession.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/Canvas.h"

namespace platform::app {

// SDL's parts started for the run, stopped when the driver goes (after the window).
struct WindowDriver::Sdl {
  bool video = false, pads = false;
  ~Sdl() {
    if (pads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (video) SDL_Quit();
  }
};

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return std::string(v ? v : "");
}

// Waits until `until`: sleeps most of the way, then spins the last millisecond.
void waitUntil(std::chrono::steady_clock::time_point until) {
  auto left = until - std::chrono::steady_clock::now();
  if (left > std::chrono::milliseconds(2)) std::this_thread::sleep_for(left - std::chrono::milliseconds(1));
  while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

}  // namespace

WindowDriver::WindowDriver(const WindowAppOptions& options) : options_(options) {}

WindowDriver::~WindowDriver() = default;

int WindowDriver::noWindow(const std::string& why) {
  // The message below says it to the player; the log file gets it as well.
  setLogToStderr(false);
  logError("the window cannot open: {}", why);
  setLogToStderr(true);
  std::string where = log_->ok() ? log_->path().string() : "standard error (no log file could be written)";
  fmt::print(stderr,
             "limo: the window cannot open: {}.\n"
             "  The game needs OpenGL 3.3 (on Debian: the packages libgl1-mesa-dri and libegl1-mesa) and a\n"
             "  display to show its window on. Run with --headless to play without a window.\n"
             "  The log is at {}\n",
             why, where);
  return WindowApp::kNoWindow;
}

int WindowDriver::open() {
  log_ = std::make_unique<LogFile>(options_.logFile.empty() ? LogFile::defaultFile() : options_.logFile);
  for (const std::string& p : options_.settingsProblems) logWarning("{}", p);
  settings_ = options_.fileSettings;
  options_.overrides.applyTo(settings_);
  ui::Canvas::setUserScale(settings_.uiScale);
  if (int code = startSdl(); code != kOk) return code;
  std::string why;
  window_ = SdlWindow::open(settings_, "limo", why);
  if (!window_) return noWindow(why);
  bank_ = std::make_unique<audio::SoundBank>();
  if (options_.sound) {
    sound_ = audio::OpenAlAudio::open(*bank_, why);
    if (!sound_) logWarning("no sound device ({}): the game runs silent", why);
  }
  return kOk;
}

int WindowDriver::startSdl() {
  sdl_ = std::make_unique<Sdl>();
  SDL_SetHint(SDL_HINT_APP_NAME, "limo");
  // Without a display SDL would fall back to drawing nowhere; say so instead. Where only X is
  // there, SDL is told, so that it does not try Wayland first (which complains on its own).
  std::string display = env("DISPLAY"), wayland = env("WAYLAND_DISPLAY"), asked = env("SDL_VIDEODRIVER");
  if (asked.empty()) {
    if (display.empty() && wayland.empty())
      return noWindow("there is no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland.empty() ? "x11" : "wayland,x11");
  }
  std::string where = !wayland.empty() ? "WAYLAND_DISPLAY=" + wayland : "DISPLAY=" + display;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return noWindow(fmt::format("the display ({}) cannot be reached ({})", where, SDL_GetError()));
  sdl_->video = true;
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && asked.empty())
    return noWindow(fmt::format("the display ({}) cannot be reached", where));
  // The player's own pad mappings go in before SDL looks at the pads plugged in.
  addPadMappings(padMappingFiles());
  sdl_->pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!sdl_->pads) logWarning("gamepads are not available: {}", SDL_GetError());
  return kOk;
}

int WindowDriver::attach(headless::RunSession& session) {
  session_ = &session;
  world_ = session.world();
  World& world = *world_;
  const std::filesystem::path& assets = session.options().assetsDir;
  if (scene::SceneFiles* files = session.sceneFiles()) {
    try {
      bank_->setSource(&files->catalogue(), assets);
    } catch (const std::exception&) {
      // The first scene's load reports what is wrong with the catalogue.
    }
  }
  if (sound_) world.audio().setBackend(sound_.get());
  attachInput(world);
  try {
    renderer_ = std::make_unique<render::Renderer>(world, *window_, render::RendererOptions{assets});
  } catch (const std::exception& e) {
    world.input().setBackend(nullptr);
    return noWindow(fmt::format("the OpenGL driver refuses the game's shaders ({})", e.what()));
  }
  // Ads show over the game in the window, pressed by the player (drawn by the renderer).
  ads::WindowPresenter::install(world);
  attachServices(world);
  return kOk;
}

void WindowDriver::attachInput(World& world) {
  devices_ = std::make_unique<input::SdlInput>(window_->handle());
  // A game already paused (time nearly stopped) stays paused when the window loses the focus.
  devices_->setBackOnFocusLoss([&world] { return world.time().timeScale() >= 0.01f; });
  world.input().setBackend(devices_.get());
  world.input().setScreenSize(window_->width(), window_->height());
}

void WindowDriver::attachServices(World& world) {
  // The real connectivity check, the desktop's links, the game's quit and the display options.
  device::Services& services = device::Services::of(world);
  services_ = &services;
  services.setWeb(std::make_unique<device::CurlWeb>());
  // Links go to the desktop's browser; when there is none the player is told so.
  auto links = std::make_unique<device::SpawnLinks>(
      [&services](std::string text) { services.toasts().post(std::move(text)); });
  links_ = links.get();
  services.setLinks(std::move(links));
  // The options screen's display changes go to the window at once, and to the settings file.
  WindowDisplayOptions::Options displayOptions;
  displayOptions.stored = options_.fileSettings;
  displayOptions.started = settings_;
  displayOptions.file = options_.settingsFile;
  displayOptions.tell = [&services](std::string text) { services.toasts().post(std::move(text)); };
  displayOptions.setUiScale = [](float scale) { ui::Canvas::setUserScale(scale); };
  auto display = std::make_unique<WindowDisplayOptions>(*window_, std::move(displayOptions));
  display_ = display.get();
  services.setDisplayOptions(std::move(display));
}

void WindowDriver::pollEvents() {
  if (drawn_ == 0) begun_ = last_ = Clock::now();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) closing_ = true;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) display_->toggleFullscreen();
    devices_->handle(e);
  }
  now_ = Clock::now();
  display_->poll();
}

void WindowDriver::advance() {
  float dt = drawn_ == 0 ? 1.0f / 60 : std::min(0.25f, std::chrono::duration<float>(now_ - last_).count());
  last_ = now_;
  double realNow = world_->time().unscaledTime() + dt;
  devices_->tick(dt, realNow);
  renderer_->setPointer(devices_->device().padPointer(realNow));
  world_->frame(dt);
}

void WindowDriver::present() {
  window_->swap();
  if (++drawn_ == 1)
    logInfo("first frame on screen {:.0f} ms after start",
            std::chrono::duration<double, std::milli>(Clock::now() - options_.started).count());
  // Finished link openers are reaped (and a failed one told) as they end.
  links_->poll();
  double elapsed = std::chrono::duration<double>(Clock::now() - begun_).count();
  if (closing_ || services_->quitRequested() || session_->length().reached(drawn_, elapsed)) quit_ = true;
  double budget = display_->frameBudget();
  if (budget > 0)
    waitUntil(now_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budget)));
}

int WindowDriver::close(int code) {
  if (code == kOk) logInfo("the window closed after {} frames", drawn_);
  if (world_) world_->input().setBackend(nullptr);
  renderer_.reset();
  if (session_) session_->trace().setClock(nullptr);
  // The player's own changes to the window (its size, F11) are kept for the next run.
  if (display_) display_->keepOnExit();
  devices_.reset();
  return code;
}

}  // namespace platform::app
