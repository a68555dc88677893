#pragma once
// Times whole drawn frames for the render benchmarks: each iteration runs one frame of `world`
// and waits for the renderer to finish it; reports the median frame, the median time the
// frame's own thread spent before the wait, the CPU time per frame of this thread and of all
// others (a software rasterizer's workers), and the renderer's counts. The CPU times move less
// than wall time when the machine is shared.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace bench_support {

inline double cpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double medianOf(std::vector<double>& v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

inline void timeDrawnFrames(benchmark::State& state, platform::World& world, platform::render::Renderer& r,
                            float frame = 1.0f / 60) {
  r.finish();
  std::vector<double> ms, submit;
  double thread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID), process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    world.frame(frame);
    auto t1 = std::chrono::steady_clock::now();
    r.finish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    submit.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  double frames = double(std::max<size_t>(1, ms.size()));
  double thread = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
  double others = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0 - thread;
  state.counters["median_ms"] = medianOf(ms);
  state.counters["submit_ms"] = medianOf(submit);
  state.counters["main_cpu_ms"] = thread * 1000 / frames;
  state.counters["workers_cpu_ms"] = others * 1000 / frames;
  state.counters["draw_calls"] = r.drawCalls();
  state.counters["drawn_objects"] = r.drawnObjects();
  state.counters["triangles"] = double(r.triangles());
}

}  // namespace bench_support
