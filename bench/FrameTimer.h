#pragma once
// Times whole drawn frames for the render benchmarks: each iteration runs one frame of `world`
// and waits for the renderer to finish it; reports the median and the renderer's counts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace bench_support {

inline void timeDrawnFrames(benchmark::State& state, platform::World& world, platform::render::Renderer& r,
                            float frame = 1.0f / 60) {
  r.finish();
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    world.frame(frame);
    r.finish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["draw_calls"] = r.drawCalls();
  state.counters["drawn_objects"] = r.drawnObjects();
}

}  // namespace bench_support
