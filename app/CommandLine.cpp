#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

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

}  // namespace

int CommandLine::parse(int argc, char** argv, AppConfig& config) {
  platform::headless::HeadlessOptions& run = config.run;
  CLI::App cli{"limo, a driving game.", "limo"};
  cli.footer(
      "Without --headless the game would open its window; the window is not built yet, so the\n"
      "program says so in its log and runs the start scene headless. Exit status: 0 when the\n"
      "run ended as expected, 1 when a scenario check or step failed, 2 for bad options or a\n"
      "refused scenario or scene. The scenario format: docs/scenario-format.md.");

  std::string scenario, trace, dataDir, galleryDir, assets;
  int64_t frames = 0;
  double seconds = 0;
  int level = 0;
  cli.add_flag("--headless", config.headless, "Run without a window (fixed frame time, deterministic)");
  cli.add_option("--scenario", scenario, "Play this scenario file (timed inputs, clicks, calls, checks)")
      ->check(CLI::ExistingFile);
  cli.add_option("--trace", trace, "Write one JSON line per event to this file");
  cli.add_option("--seed", run.seed, "Seed of the random generator")->capture_default_str();
  cli.add_option("--data-dir", dataDir,
                 "Folder of the stored settings (settings.db); default $XDG_DATA_HOME/limo or "
                 "~/.local/share/limo");
  cli.add_option("--gallery-dir", galleryDir,
                 "Folder for saved pictures; default the XDG pictures folder /limo");
  auto* framesOpt = cli.add_option("--frames", frames, "Run this many frames")->check(CLI::NonNegativeNumber);
  auto* secondsOpt =
      cli.add_option("--seconds", seconds, "Run this many seconds of run time")->check(CLI::NonNegativeNumber);
  framesOpt->excludes(secondsOpt);
  cli.add_option("--frame-time", run.frameTime, "Seconds per frame (default 1/60)")
      ->check(CLI::Range(1e-4, 1.0));
  auto* sceneOpt = cli.add_option("--scene", run.scene, "Open this scene instead of the start scene");
  auto* levelOpt = cli.add_option("--level", level, "Open the Level scene with level number N")
                       ->check(CLI::Range(1, 100000));
  levelOpt->excludes(sceneOpt);
  cli.add_option("--assets", assets, "Assets folder (default: the build's assets, or assets/ beside limo)")
      ->check(CLI::ExistingDirectory);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    cli.exit(e);
    return kBadOptions;
  }

  if (framesOpt->count()) run.frames = frames;
  if (secondsOpt->count()) run.seconds = seconds;
  if (levelOpt->count()) config.level = level;
  run.scenarioFile = scenario;
  run.traceFile = trace;
  run.assetsDir = assets.empty() ? defaultAssets(argv[0]) : fs::path(assets);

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
  return -1;
}

}  // namespace app
