// A level as it is played: the "Level" scene at level 1 with the town, its traffic and the
// player's car, after the objective dialog has closed and the car drives ahead.
//   BM_LevelHeadless: one iteration is one second of game time (60 frames, 50 physics steps)
//     without drawing; counter `x_realtime` is game seconds per real second (target >= 150).
//   BM_LevelRender: one frame drawn off-screen at 1280 x 720 (EGL); counter `median_ms`
//     (target < 16 ms). /sun:0 draws the flat look (LIMO_LIGHT=flat: plain background, no
//     shadows), /sun:1 the sun's shadow map, the sky and the fog, so that a run compares them.
//     `main_cpu_ms` and `workers_cpu_ms` split the frame's CPU time between this thread and the
//     rasterizer's threads (steadier than wall time on a shared machine).
// Both report `rss_mb`, the process's resident memory once the level runs (target < 150 MB);
// with drawing, about 95 MB of it is Mesa's software rasterizer (LLVM's code alone is 57 MB).
// Skipped when the scene is missing from the catalogue.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "bench/FrameTimer.h"
#include "game/state/Constansts.h"
#include "game/vehicle/InputManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneFiles.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60;

double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

struct Level {
  World world;
  scene::SceneFiles files{LIMO_ASSET_DIR};
  bool loaded = false;

  Level() {
    world.setSceneLoader(&files);
    world.input().setScreenSize(1280, 720);
  }
  bool open(std::string& why) {
    auto names = files.sceneNames();
    if (std::find(names.begin(), names.end(), "Level") == names.end()) {
      why = "no \"Level\" scene in the catalogue";
      return false;
    }
    game::state::Constansts::levelNum = 1;
    setLogToStderr(false);
    loaded = world.loadSceneNow("Level");
    if (!loaded) why = "the \"Level\" scene was refused";
    // The objective is typed and the dialog closes by itself; then the driver presses on.
    for (int i = 0; loaded && i < 8 * 60; ++i) world.frame(kFrame);
    setLogToStderr(true);
    if (auto* input = world.findComponent<game::vehicle::InputManager>()) input->AcceleratorDown(nullptr);
    return loaded;
  }
};

void BM_LevelHeadless(benchmark::State& state) {
  Level level;
  std::string why;
  if (!level.open(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  double game = 0, real = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 60; ++i) level.world.frame(kFrame);
    real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    game += 1;
  }
  state.counters["x_realtime"] = game / real;
  state.counters["rss_mb"] = residentMegabytes();
}
BENCHMARK(BM_LevelHeadless)->Unit(benchmark::kMillisecond)->MinTime(5.0);

void BM_LevelRender(benchmark::State& state) {
  Level level;
  setLogToStderr(false);
  std::string why;
  // The renderer reads the switch when it is made.
  const char* before = std::getenv("LIMO_LIGHT");
  std::string kept = before ? before : "";
  if (state.range(0) == 0)
    setenv("LIMO_LIGHT", "flat", 1);
  else
    unsetenv("LIMO_LIGHT");
  auto offscreen = render::OffscreenRenderer::start(level.world, why);
  if (before)
    setenv("LIMO_LIGHT", kept.c_str(), 1);
  else
    unsetenv("LIMO_LIGHT");
  setLogToStderr(true);
  if (!offscreen) {
    state.SkipWithError(("EGL cannot start: " + why).c_str());
    return;
  }
  if (!level.open(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  bench_support::timeDrawnFrames(state, level.world, offscreen->renderer(), kFrame);
  state.counters["rss_mb"] = residentMegabytes();
}
BENCHMARK(BM_LevelRender)->ArgName("sun")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace
