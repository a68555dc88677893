// Cost of one advance of the tween engine with 5,000 running tweens, a mix of the kinds the
// game uses: local slides of one axis, whole local moves, scales, world-space rotations about
// one axis (under a parent) and eased world moves. Their durations outlast the run, so every
// advance moves all of them. The "allocs" counter is the number of heap allocations made by all
// timed advances together (expected 0: advancing must not allocate once the tables have grown).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenEngine.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

// Counts allocations while a benchmark asks for it; otherwise the plain allocator (the library's
// operator delete frees it).
void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

namespace {

using namespace platform;
using namespace platform::tween;

void BM_AdvanceRunningTweens(benchmark::State& state) {
  setLogToStderr(false);
  const int count = static_cast<int>(state.range(0));
  World world;
  SceneObject& canvas = world.createObject("Canvas");
  TweenEngine& tweens = world.tweens();
  constexpr float kLong = 1e7f;  // seconds: never ends during the run
  for (int i = 0; i < count; ++i) {
    SceneObject& o = world.createObject("T" + std::to_string(i), &canvas.transform());
    const float f = static_cast<float>(i);
    switch (i % 5) {
      case 0:
        tweens.moveLocalY(o, f, kLong).ease(Ease::OutExpo);
        break;
      case 1:
        tweens.move(o, {f, 1, 2}, kLong);
        break;
      case 2:
        tweens.scale(o, {2, 2, 2}, kLong).ease(Ease::OutElastic);
        break;
      case 3:
        tweens.rotateAxis(o, Axis::Z, 3.5f, kLong, Space::World);
        break;
      default:
        tweens.move(o, {f, 0, 0}, kLong, Space::World).ease(Ease::OutBack);
        break;
    }
  }
  tweens.advance(1.0f / 60.0f);  // every tween starts here, outside the timing
  gAllocations = 0;
  gCounting = true;
  for (auto _ : state) tweens.advance(1.0f / 60.0f);
  gCounting = false;
  state.counters["allocs"] = static_cast<double>(gAllocations.load());
  state.counters["tweens"] = static_cast<double>(tweens.count());
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_AdvanceRunningTweens)->Arg(5000)->Unit(benchmark::kMicrosecond);
