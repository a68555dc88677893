/*
 * Turns the arguments into a filled AppConfig in three stages. CLI11 first parses them, writing
 * some values straight into the config and others into local variables; then combinations that
 * cannot work together are refused; last, the remaining locals are copied over and folders not
 * given get their defaults. Options whose absence matters later are copied only when they were
 * counted on the command line. A refusal can come after parts of the config are already written,
 * so the config is ready for use only when parse returns -1.
 */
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
  // The checks take an error code, so a path that cannot be examined counts as no folder instead
  // of throwing. When neither folder exists the compiled-in path is still returned, so the result
  // need not exist.
  fs::path built(LIMO_ASSET_DIR);
  std::error_code ec;
  if (fs::is_directory(built, ec)) return built;
  // The link gives the program's real path even when it was found through PATH; argv0 resolved
  // against the current folder is the fallback.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  fs::path beside = exe.parent_path() / "assets";
  return fs::is_directory(beside, ec) ? beside : built;
}

// Prints the reason and hands back the exit code, so that a refusal in parse is a single return
// statement.
int bad(const std::string& why) {
  fmt::print(stderr, "limo: {}\nRun with --help for the options.\n", why);
  return CommandLine::kBadOptions;
}

}  // namespace

int CommandLine::parse(int argc, char** argv, AppConfig& config) {
  platform::headless::HeadlessOptions& run = config.run;
  CLI::App cli{"limo, a driving game.", "limo"};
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

  // Bound by reference, so they must live until cli.parse has run. Further down, an empty
  // scenario, dataDir, galleryDir or assets counts as not given.
  std::string scenario, trace, dataDir, galleryDir, assets, shotsDir, galleryShots;
  int64_t frames = 0;
  double seconds = 0;
  int level = 0;
  cli.add_flag("--headless", config.headless, "Run without a window (fixed frame time, deterministic)");
  cli.add_option("--scenario", scenario, "Play this scenario file (timed inputs, clicks, calls, checks)")
      ->check(CLI::ExistingFile);
  cli.add_option("--trace", trace, "Write one JSON line per event to this file");
  // Written straight into the run; the value it holds here, before parsing, is what the help shows
  // as the default.
  cli.add_option("--seed", run.seed, "Seed of the random generator")->capture_default_str();
  cli.add_option("--data-dir", dataDir,
                 "Folder of the stored settings (settings.db); default $XDG_DATA_HOME/limo or "
                 "~/.local/share/limo");
  cli.add_option("--gallery-dir", galleryDir,
                 "Folder for saved pictures; default the XDG pictures folder /Vorlanix");
  auto* framesOpt = cli.add_option("--frames", frames, "Run this many frames")->check(CLI::NonNegativeNumber);
  auto* secondsOpt = cli.add_option("--seconds", seconds, "Run this many seconds of run time")
                         ->check(CLI::NonNegativeNumber);
  // Giving both is a parse error, so at most one of the two lengths is set below.
  framesOpt->excludes(secondsOpt);
  cli.add_option("--frame-time", run.frameTime, "Seconds per frame (default 1/60)")
      ->check(CLI::Range(1e-4, 1.0));
  cli.add_option("--scene", run.scene, "Open this scene instead of the start scene");
  // The range only rules out numbers such as 0 early; main compares the level with the count the
  // scene file really holds.
  auto* levelOpt =
      cli.add_option("--level", level,
                     "Open level N as level selection does, through the loading screen (with --scene: "
                     "that scene at once, with level N)")
          ->check(CLI::Range(1, 100000));
  cli.add_flag("--autoplay", config.autoplay,
               "With --level: an autopilot drives the level, prints the result and exits 0 when it was "
               "completed (1 when not)")
      ->needs(levelOpt);
  cli.add_flag("--render", config.render,
               "With --headless: draw every frame off-screen (EGL on Mesa) so that screen captures read "
               "real pixels");
  // Enough without --render: main draws off-screen when either flag is set. With both given this
  // one decides, so only captured frames are drawn.
  cli.add_flag("--render-on-capture", config.renderOnCapture,
               "With --headless: draw off-screen only the frames a capture (a scenario's shot, a "
               "snapshot) asks for");
  cli.add_flag("--record-frames", config.recordFrames,
               "Record the level or free ride being run as numbered pictures, about 24 a second of game "
               "time, into a new folder <data-dir>/frames/<date>-<time>/ (Video0.png, Video1.png, ...); "
               "needs drawing: the window, or --headless with --render");
  cli.add_option("--shots-dir", shotsDir, "Folder for the PNGs of the scenario's shot steps");
  auto* galleryOpt = cli.add_option(
      "--gallery-shots", galleryShots,
      "With --headless: write the screenshot gallery (every screen and view, at 1280x720, 1024x768 and "
      "1680x720) into this folder, checking each shot; exit 0 when every shot is sound");
  // These starting values only give the options something to write to. The option pointers are
  // kept so that count() can tell a given option from an untouched one: --vsync overrides a
  // settings file that has vsync off, whereas giving neither form leaves the file's choice alone.
  bool fullscreen = false, vsync = true;
  std::string windowSize, fpsCap, windowSettings;
  float uiScale = 1;
  auto* fullOpt =
      cli.add_flag("--fullscreen,!--windowed", fullscreen, "Borderless fullscreen on the desktop (or not)");
  auto* sizeOpt =
      cli.add_option("--window-size", windowSize,
                     "Window size WxH in pixels, e.g. 1600x900 (with --headless: the screen size)");
  auto* vsyncOpt = cli.add_flag("--vsync,!--no-vsync", vsync, "Wait for the display's refresh (or not)");
  auto* capOpt = cli.add_option("--fps-cap", fpsCap, "Most frames per second: 30, 60, display or off")
                     ->check(CLI::IsMember({"30", "60", "display", "off"}));
  auto* scaleOpt =
      cli.add_option("--ui-scale", uiScale, "Size of the user interface, 0.5 to 3 (1: as designed)")
          ->check(CLI::Range(0.5f, 3.0f));
  cli.add_option("--window-settings", windowSettings,
                 "The window settings file (default: <data-dir>/window.json when --data-dir is given, else "
                 "$XDG_CONFIG_HOME/limo/window.json or ~/.config/limo/window.json)");
  // The leading ! makes the flag store false, so config.sound keeps its initial true unless the
  // flag is given.
  cli.add_flag("!--no-sound", config.sound, "Play without sound");
  cli.add_option("--assets", assets, "Assets folder (default: the build's assets, or assets/ beside limo)")
      ->check(CLI::ExistingDirectory);

  // CallForHelp is itself a ParseError, so it must be caught first; in the other order --help
  // would end with kBadOptions instead of 0.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints. Its return value is dropped because CLI11 has different
    // codes for different errors, while callers expect kBadOptions.
    cli.exit(e);
    return kBadOptions;
  }

  platform::app::WindowOverrides& w = config.window;
  if (fullOpt->count()) w.fullscreen = fullscreen;
  if (vsyncOpt->count()) w.vsync = vsync;
  // The IsMember check has already limited the text to its four choices.
  if (capOpt->count()) w.frameCap = platform::app::WindowSettings::parseFrameCap(fpsCap);
  if (scaleOpt->count()) w.uiScale = uiScale;
  // Width and height are set as a pair, since the headless set-up in main tests only the width
  // before it reads both.
  if (sizeOpt->count()) {
    int width = 0, height = 0;
    if (!platform::app::WindowSettings::parseSize(windowSize, width, height))
      return bad(fmt::format("--window-size wants WxH with each side 320 to 16384, not \"{}\"", windowSize));
    w.width = width;
    w.height = height;
  }
  // A run with its own data folder (tests, the gallery) keeps its window settings there too, away
  // from the player's own file.
  if (!windowSettings.empty())
    config.windowSettingsFile = windowSettings;
  else if (!dataDir.empty())
    config.windowSettingsFile = fs::path(dataDir) / "window.json";
  else
    config.windowSettingsFile = platform::app::WindowSettings::defaultFile();
  // Main starts the off-screen renderer only on its headless path, so without --headless these
  // flags would do nothing.
  if ((config.render || config.renderOnCapture) && !config.headless)
    return bad("--render goes with --headless (the window always draws)");
  // A windowed run passes, since the window draws; a headless one needs either of the two render
  // flags.
  if (config.recordFrames && config.headless && !config.render && !config.renderOnCapture)
    return bad("--record-frames needs drawn frames: with --headless, add --render");
  // Main starts the gallery and returns before it looks at the level, the scene or the recording,
  // so options that would be silently ignored are refused here.
  if (galleryOpt->count()) {
    if (!config.headless) return bad("--gallery-shots runs with --headless");
    if (!scenario.empty() || levelOpt->count() || !run.scene.empty() || config.recordFrames)
      return bad(
          "--gallery-shots plays the gallery's own scenarios: leave out --scenario, --scene, --level and "
          "--record-frames");
    config.galleryShots = galleryShots;
  }
  if (!config.headless && !scenario.empty()) return bad("--scenario plays only with --headless");

  // Left unset when not given: main gives an autoplay run 900 seconds only when it finds neither
  // length set.
  if (framesOpt->count()) run.frames = frames;
  if (secondsOpt->count()) run.seconds = seconds;
  if (levelOpt->count()) config.level = level;
  run.scenarioFile = scenario;
  run.shotsDir = shotsDir;
  run.traceFile = trace;
  run.assetsDir = assets.empty() ? defaultAssets(argv[0]) : fs::path(assets);

  // The stored settings must have a folder, so the run is refused without one. A missing pictures
  // folder is let through below and leaves run.galleryDir as it was.
  if (!dataDir.empty()) {
    run.dataDir = dataDir;
  } else if (auto d = UserFolders::dataDir()) {
    run.dataDir = *d;
  } else {
    return bad("no folder for the stored settings: set HOME, XDG_DATA_HOME or --data-dir");
  }
  if (!galleryDir.empty()) {
    run.galleryDir = galleryDir;
  } else if (auto g = UserFolders::galleryDir()) {
    run.galleryDir = *g;
  }
  // Negative, so that it cannot be taken for an exit code: main stops on anything from 0 up.
  return -1;
}

}  // namespace app
