#include "platform/app/WindowApp.h"

#include <SDL.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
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
#include "platform/headless/TraceWriter.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneFiles.h"
#include "platform/settings/MemorySettings.h"
#include "platform/settings/SqliteSettings.h"
#include "platform/ui/Canvas.h"

namespace platform::app {

namespace {

using Clock = std::chrono::steady_clock;

// Starts SDL's parts for the run and stops them when it ends.
struct SdlSession {
  bool video = false, pads = false;
  ~SdlSession() {
    if (pads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (video) SDL_Quit();
  }
};

int noWindow(const std::string& why, const LogFile& log) {
  // The message below says it to the player; the log file gets it as well.
  setLogToStderr(false);
  logError("the window cannot open: {}", why);
  setLogToStderr(true);
  std::string where = log.ok() ? log.path().string() : "standard error (no log file could be written)";
  fmt::print(stderr,
             "limo: the window cannot open: {}.\n"
             "  The game needs OpenGL 3.3 (on Debian: the packages libgl1-mesa-dri and libegl1-mesa) and a\n"
             "  display to show its window on. Run with --headless to play without a window.\n"
             "  The log is at {}\n",
             why, where);
  return WindowApp::kNoWindow;
}

// Waits until `until`: sleeps most of the way, then spins the last millisecond.
void waitUntil(Clock::time_point until) {
  auto left = until - Clock::now();
  if (left > std::chrono::milliseconds(2)) std::this_thread::sleep_for(left - std::chrono::milliseconds(1));
  while (Clock::now() < until) std::this_thread::yield();
}

}  // namespace

int WindowApp::run() {
  const headless::HeadlessOptions& run = options_.run;
  LogFile log(options_.logFile.empty() ? LogFile::defaultFile() : options_.logFile);
  for (const std::string& p : options_.settingsProblems) logWarning("{}", p);
  WindowSettings settings = options_.fileSettings;
  options_.overrides.applyTo(settings);
  ui::Canvas::setUserScale(settings.uiScale);

  SdlSession sdl;
  SDL_SetHint(SDL_HINT_APP_NAME, "limo");
  // Without a display SDL would fall back to drawing nowhere; say so instead. Where only X is
  // there, SDL is told, so that it does not try Wayland first (which complains on its own).
  auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  std::string display = env("DISPLAY"), wayland = env("WAYLAND_DISPLAY"), asked = env("SDL_VIDEODRIVER");
  if (asked.empty()) {
    if (display.empty() && wayland.empty())
      return noWindow("there is no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)", log);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland.empty() ? "x11" : "wayland,x11");
  }
  std::string where = !wayland.empty() ? "WAYLAND_DISPLAY=" + wayland : "DISPLAY=" + display;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return noWindow(fmt::format("the display ({}) cannot be reached ({})", where, SDL_GetError()), log);
  sdl.video = true;
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && asked.empty())
    return noWindow(fmt::format("the display ({}) cannot be reached", where), log);
  // The player's own pad mappings go in before SDL looks at the pads plugged in.
  addPadMappings(padMappingFiles());
  sdl.pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!sdl.pads) logWarning("gamepads are not available: {}", SDL_GetError());

  std::string why;
  std::unique_ptr<SdlWindow> window = SdlWindow::open(settings, "limo", why);
  if (!window) return noWindow(why, log);

  audio::SoundBank bank;
  std::unique_ptr<audio::OpenAlAudio> sound;
  if (options_.sound) {
    sound = audio::OpenAlAudio::open(bank, why);
    if (!sound) logWarning("no sound device ({}): the game runs silent", why);
  }

  headless::TraceWriter trace;
  if (!run.traceFile.empty()) {
    try {
      trace.open(run.traceFile);
    } catch (const std::exception& e) {
      logError("{}", e.what());
      return kRefused;
    }
  }
  std::shared_ptr<settings::Settings> store = run.settings;
  try {
    if (!store && !run.dataDir.empty())
      store = std::make_shared<settings::SqliteSettings>(run.dataDir / "settings.db");
    if (!store) store = std::make_shared<settings::MemorySettings>();
  } catch (const std::exception& e) {
    logError("stored settings unavailable: {}", e.what());
    return kRefused;
  }

  scene::SceneFiles files(run.assetsDir);
  int code = kOk;
  {
    World world(WorldOptions{run.seed});
    world.setSettings(store);
    if (!run.traceFile.empty()) {
      trace.watchSettings(store);
      trace.setClock(&world);
      world.setTraceSink(&trace);
    }
    SceneLoader* loader = run.loader ? run.loader : &files;
    world.setSceneLoader(loader);
    try {
      if (!run.loader) bank.setSource(&files.catalogue(), run.assetsDir);
    } catch (const std::exception&) {
      // The first scene's load reports what is wrong with the catalogue.
    }
    if (sound) world.audio().setBackend(sound.get());
    input::SdlInput devices(window->handle());
    // A game already paused (time nearly stopped) stays paused when the window loses the focus.
    devices.setBackOnFocusLoss([&world] { return world.time().timeScale() >= 0.01f; });
    world.input().setBackend(&devices);
    world.input().setScreenSize(window->width(), window->height());

    std::unique_ptr<render::Renderer> renderer;
    try {
      renderer = std::make_unique<render::Renderer>(world, *window, render::RendererOptions{run.assetsDir});
    } catch (const std::exception& e) {
      world.input().setBackend(nullptr);
      return noWindow(fmt::format("the OpenGL driver refuses the game's shaders ({})", e.what()), log);
    }
    // Ads show over the game in the window, pressed by the player (drawn by the renderer).
    ads::WindowPresenter::install(world);
    // The folders the command line resolved, the real connectivity check, and the game's quit.
    device::Services& services = device::Services::of(world);
    if (!run.galleryDir.empty()) services.setGalleryDir(run.galleryDir);
    // The read-only files the game streams (intro pictures, frame sequences) ship with the assets.
    if (!run.assetsDir.empty()) services.setStreamingAssetsDir(run.assetsDir / "streaming");
    if (!run.dataDir.empty()) services.setDataDir(run.dataDir);
    services.setWeb(std::make_unique<device::CurlWeb>());
    // Links go to the desktop's browser; when there is none the player is told so.
    auto spawnLinks = std::make_unique<device::SpawnLinks>(
        [&services](std::string text) { services.toasts().post(std::move(text)); });
    device::SpawnLinks* links = spawnLinks.get();
    services.setLinks(std::move(spawnLinks));
    // The options screen's display changes go to the window at once, and to the settings file.
    WindowDisplayOptions::Options displayOptions;
    displayOptions.stored = options_.fileSettings;
    displayOptions.started = settings;
    displayOptions.file = options_.settingsFile;
    displayOptions.tell = [&services](std::string text) { services.toasts().post(std::move(text)); };
    displayOptions.setUiScale = [](float scale) { ui::Canvas::setUserScale(scale); };
    auto ownDisplay = std::make_unique<WindowDisplayOptions>(*window, std::move(displayOptions));
    WindowDisplayOptions* display = ownDisplay.get();
    services.setDisplayOptions(std::move(ownDisplay));
    if (run.setup) run.setup(world);

    std::vector<std::string> names = loader->sceneNames();
    std::string first = run.scene.empty() ? (names.empty() ? "" : names.front()) : run.scene;
    if (first.empty() || std::find(names.begin(), names.end(), first) == names.end()) {
      logError("unknown scene \"{}\" (scenes: {})", first, fmt::join(names, ", "));
      code = kRefused;
    } else if (!world.loadSceneNow(first)) {
      code = kRefused;
    }

    std::optional<int64_t> frames = run.frames;
    std::optional<double> seconds = run.seconds;
    Clock::time_point begun = Clock::now(), last = begun;
    bool quit = code != kOk;
    int64_t drawn = 0;
    while (!quit) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
          display->toggleFullscreen();
        devices.handle(e);
      }
      Clock::time_point now = Clock::now();
      display->poll();
      float dt = drawn == 0 ? 1.0f / 60 : std::min(0.25f, std::chrono::duration<float>(now - last).count());
      last = now;
      double realNow = world.time().unscaledTime() + dt;
      devices.tick(dt, realNow);
      renderer->setPointer(devices.device().padPointer(realNow));
      world.frame(dt);
      window->swap();
      if (++drawn == 1)
        logInfo("first frame on screen {:.0f} ms after start",
                std::chrono::duration<double, std::milli>(Clock::now() - options_.started).count());
      // Finished link openers are reaped (and a failed one told) as they end.
      links->poll();
      if (services.quitRequested()) quit = true;
      if (frames && drawn >= *frames) quit = true;
      if (seconds && std::chrono::duration<double>(Clock::now() - begun).count() >= *seconds) quit = true;
      double budget = display->frameBudget();
      if (budget > 0)
        waitUntil(now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budget)));
    }
    if (code == kOk) logInfo("the window closed after {} frames", drawn);
    world.input().setBackend(nullptr);
    renderer.reset();
    trace.setClock(nullptr);

    // The player's own changes to the window (its size, F11) are kept for the next run.
    display->keepOnExit();
  }
  return code;
}

}  // namespace platform::app
