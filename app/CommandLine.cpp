#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/headless/UserFolders.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using platform::headless::UserFolders;

// The compiled-in assets of the build tree, else an "assets" folder beside the executable
// (an installed copy).
fs::path defaultAssets(const char* argv0) {
  fs::path built(LIMO_ASSET_DIR);
  std::error_code ec;
  if (fs::is_directory(built, ec)) return built;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  fs::path beside = exe.parent_path() / "assets";
  return fs::is_directory(beside, ec) ? beside : built;
}

int bad(const std::string& why) {
  fmt::print(stderr, "limo: {}\nRun with --help for the options.\n", why);
  return CommandLine::kBadOptions;
}

// The options as given, before they go into the configuration.
struct Given {
  std::string scenario, trace, dataDir, galleryDir, assets, shotsDir, galleryShots;
  int64_t frames = 0;
  double seconds = 0;
  int level = 0;
  bool fullscreen = false, vsync = true;
  std::string windowSize, fpsCap, windowSettings;
  float uiScale = 1;
  CLI::Option *framesOpt = nullptr, *secondsOpt = nullptr, *levelOpt = nullptr, *galleryOpt = nullptr;
  CLI::Option *fullOpt = nullptr, *sizeOpt = nullptr, *vsyncOpt = nullptr, *capOpt = nullptr,
              *scaleOpt = nullptr;
};

void addFooter(CLI::App& cli) {
  cli.footer(
      "Without --headless the game opens its window (1280x720 unless the window settings say\n"
      "otherwise; F11 switches fullscreen, F3 shows frame times). The window settings file keeps\n"
      "fullscreen, width, height, vsync, frameCap and uiScale; the window options above override it\n"
      "for one run, changes in the options screen are written to it at once, and the window's size\n"
      "and F11 are kept in it on exit. Headless runs read and write the same file, but only the\n"
      "command line sets their screen size and interface scale. The log is written to\n"
      "$XDG_STATE_HOME/limo/limo.log (else ~/.local/state/limo/limo.log). Exit status: 0 when the run\n"
      "ended as expected, 1 when a scenario check or step failed, 2 for bad options or a refused\n"
      "scenario or scene, 3 when the window or OpenGL cannot start. The scenario format:\n"
      "docs/scenario-format.md.");
}

// What to run and for how long: --headless to --frame-time.
void addRunOptions(CLI::App& cli, Given& g, AppConfig& config) {
  platform::headless::HeadlessOptions& run = config.run;
  cli.add_flag("--headless", config.headless, "Run without a window (fixed frame time, deterministic)");
  cli.add_option("--scenario", g.scenario, "Play this scenario file (timed inputs, clicks, calls, checks)")
      ->check(CLI::ExistingFile);
  cli.add_option("--trace", g.trace, "Write one JSON line per event to this file");
  cli.add_option("--seed", run.seed, "Seed of the random generator")->capture_default_str();
  cli.add_option("--data-dir", g.dataDir,
                 "Folder of the stored settings (settings.db); default $XDG_DATA_HOME/limo or "
                 "~/.local/share/limo");
  cli.add_option("--gallery-dir", g.galleryDir,
                 "Folder for saved pictures; default the XDG pictures folder /Vorlanix");
  g.framesOpt = cli.add_option("--frames", g.frames, "Run this many frames")->check(CLI::NonNegativeNumber);
  g.secondsOpt = cli.add_option("--seconds", g.seconds, "Run this many seconds of run time")
                     ->check(CLI::NonNegativeNumber);
  g.framesOpt->excludes(g.secondsOpt);
  cli.add_option("--frame-time", run.frameTime, "Seconds per frame (default 1/60)")
      ->check(CLI::Range(1e-4, 1.0));
}

// What the run opens and shows: --scene to --gallery-shots.
void addSceneOptions(CLI::App& cli, Given& g, AppConfig& config) {
  cli.add_option("--scene", config.run.scene, "Open this scene instead of the start scene");
  g.levelOpt =
      cli.add_option("--level", g.level,
                     "Open level N as level selection does, through the loading screen (with --scene: "
                     "that scene at once, with level N)")
          ->check(CLI::Range(1, 100000));
  cli.add_flag("--autoplay", config.autoplay,
               "With --level: an autopilot drives the level, prints the result and exits 0 when it was "
               "completed (1 when not)")
      ->needs(g.levelOpt);
  cli.add_flag("--render", config.render,
               "With --headless: draw every frame off-screen (EGL on Mesa) so that screen captures read "
               "real pixels");
  cli.add_flag("--render-on-capture", config.renderOnCapture,
               "With --headless: draw off-screen only the frames a capture (a scenario's shot, a "
               "snapshot) asks for");
  cli.add_flag("--record-frames", config.recordFrames,
               "Record the level or free ride being run as numbered pictures, about 24 a second of game "
               "time, into a new folder <data-dir>/frames/<date>-<time>/ (Video0.png, Video1.png, ...); "
               "needs drawing: the window, or --headless with --render");
  cli.add_option("--shots-dir", g.shotsDir, "Folder for the PNGs of the scenario's shot steps");
  g.galleryOpt = cli.add_option(
      "--gallery-shots", g.galleryShots,
      "With --headless: write the screenshot gallery (every screen and view, at 1280x720, 1024x768 and "
      "1680x720) into this folder, checking each shot; exit 0 when every shot is sound");
}

// The window: --fullscreen to --assets.
void addWindowOptions(CLI::App& cli, Given& g, AppConfig& config) {
  g.fullOpt =
      cli.add_flag("--fullscreen,!--windowed", g.fullscreen, "Borderless fullscreen on the desktop (or not)");
  g.sizeOpt = cli.add_option("--window-size", g.windowSize,
                             "Window size WxH in pixels, e.g. 1600x900 (with --headless: the screen size)");
  g.vsyncOpt = cli.add_flag("--vsync,!--no-vsync", g.vsync, "Wait for the display's refresh (or not)");
  g.capOpt = cli.add_option("--fps-cap", g.fpsCap, "Most frames per second: 30, 60, display or off")
                 ->check(CLI::IsMember({"30", "60", "display", "off"}));
  g.scaleOpt =
      cli.add_option("--ui-scale", g.uiScale, "Size of the user interface, 0.5 to 3 (1: as designed)")
          ->check(CLI::Range(0.5f, 3.0f));
  cli.add_option("--window-settings", g.windowSettings,
                 "The window settings file (default: <data-dir>/window.json when --data-dir is given, else "
                 "$XDG_CONFIG_HOME/limo/window.json or ~/.config/limo/window.json)");
  cli.add_flag("!--no-sound", config.sound, "Play without sound");
  cli.add_option("--assets", g.assets, "Assets folder (default: the build's assets, or assets/ beside limo)")
      ->check(CLI::ExistingDirectory);
}

// The window options given, and the window settings file; -1, or the exit code.
int takeWindowOptions(const Given& g, AppConfig& config) {
  platform::app::WindowOverrides& w = config.window;
  if (g.fullOpt->count()) w.fullscreen = g.fullscreen;
  if (g.vsyncOpt->count()) w.vsync = g.vsync;
  if (g.capOpt->count()) w.frameCap = platform::app::WindowSettings::parseFrameCap(g.fpsCap);
  if (g.scaleOpt->count()) w.uiScale = g.uiScale;
  if (g.sizeOpt->count()) {
    int width = 0, height = 0;
    if (!platform::app::WindowSettings::parseSize(g.windowSize, width, height))
      return bad(
          fmt::format("--window-size wants WxH with each side 320 to 16384, not \"{}\"", g.windowSize));
    w.width = width;
    w.height = height;
  }
  // A run with its own data folder (tests, the gallery) keeps its window settings there too, away
  // from the player's own file.
  if (!g.windowSettings.empty())
    config.windowSettingsFile = g.windowSettings;
  else if (!g.dataDir.empty())
    config.windowSettingsFile = fs::path(g.dataDir) / "window.json";
  else
    config.windowSettingsFile = platform::app::WindowSettings::defaultFile();
  return -1;
}

// Options that do not go together; -1, or the exit code.
int checkCombinations(const Given& g, AppConfig& config) {
  if ((config.render || config.renderOnCapture) && !config.headless)
    return bad("--render goes with --headless (the window always draws)");
  if (config.recordFrames && config.headless && !config.render && !config.renderOnCapture)
    return bad("--record-frames needs drawn frames: with --headless, add --render");
  if (g.galleryOpt->count()) {
    if (!config.headless) return bad("--gallery-shots runs with --headless");
    if (!g.scenario.empty() || g.levelOpt->count() || !config.run.scene.empty() || config.recordFrames)
      return bad(
          "--gallery-shots plays the gallery's own scenarios: leave out --scenario, --scene, --level and "
          "--record-frames");
    config.galleryShots = g.galleryShots;
  }
  if (!config.headless && !g.scenario.empty()) return bad("--scenario plays only with --headless");
  return -1;
}

// The run's files, length and folders; -1, or the exit code.
int takeRunOptions(const Given& g, const char* argv0, AppConfig& config) {
  platform::headless::HeadlessOptions& run = config.run;
  if (g.framesOpt->count()) run.frames = g.frames;
  if (g.secondsOpt->count()) run.seconds = g.seconds;
  if (g.levelOpt->count()) config.level = g.level;
  run.scenarioFile = g.scenario;
  run.shotsDir = g.shotsDir;
  run.traceFile = g.trace;
  run.assetsDir = g.assets.empty() ? defaultAssets(argv0) : fs::path(g.assets);

  if (!g.dataDir.empty()) {
    run.dataDir = g.dataDir;
  } else if (auto d = UserFolders::dataDir()) {
    run.dataDir = *d;
  } else {
    return bad("no folder for the stored settings: set HOME, XDG_DATA_HOME or --data-dir");
  }
  if (!g.galleryDir.empty()) {
    run.galleryDir = g.galleryDir;
  } else if (auto gallery = UserFolders::galleryDir()) {
    run.galleryDir = *gallery;
  }
  return -1;
}

}  // namespace

int CommandLine::parse(int argc, char** argv, AppConfig& config) {
  CLI::App cli{"limo, a driving game.", "limo"};
  addFooter(cli);
  Given given;
  addRunOptions(cli, given, config);
  addSceneOptions(cli, given, config);
  addWindowOptions(cli, given, config);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    cli.exit(e);
    return kBadOptions;
  }
  if (int code = takeWindowOptions(given, config); code >= 0) return code;
  if (int code = checkCombinations(given, config); code >= 0) return code;
  return takeRunOptions(given, argv[0], config);
}

}  // namespace app
