// Frame-loop overhead, timed sequences and messages by name.
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/seq/Scheduler.h"

using namespace platform;

namespace {

struct BenchIdle : Component {
  void update() override {}
  void lateUpdate() override {}
  void fixedUpdate() override {}
};

struct BenchTarget : Component {
  int hits = 0;
  void Hit(float) { ++hits; }
};
struct BenchOther : Component {
  void Other() {}
};
LIMO_COMPONENT(BenchTarget) { type.op("Hit", &BenchTarget::Hit); }
LIMO_COMPONENT(BenchOther) { type.op("Other", &BenchOther::Other); }

struct BenchWaiter : Component {
  Sequence loop(double period) {
    for (;;) co_await waitSeconds(period);
  }
};

}  // namespace

// A frame of 1,000 active objects with three components whose calls do nothing.
static void BM_FrameOf1000Objects(benchmark::State& state) {
  setLogToStderr(false);
  World w;
  for (int i = 0; i < 1000; ++i) {
    SceneObject& o = w.createObject("O" + std::to_string(i));
    for (int k = 0; k < 3; ++k) o.addComponent<BenchIdle>();
  }
  w.frame(1.0f / 60);
  for (auto _ : state) w.frame(1.0f / 60);
  setLogToStderr(true);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

// 10,000 sequences waiting at once on staggered periods, resumed as they come due.
static void BM_TenThousandSequences(benchmark::State& state) {
  World w;
  SceneObject& o = w.createObject("Waiters");
  auto& c = o.addComponent<BenchWaiter>();
  for (int i = 0; i < 10000; ++i) c.startSequence(c.loop(0.05 + (i % 100) * 0.01));
  for (auto _ : state) w.frame(1.0f / 60);
  state.counters["alive"] = static_cast<double>(w.scheduler().count());
}
BENCHMARK(BM_TenThousandSequences)->Unit(benchmark::kMicrosecond);

// A message by name to an object with five components (two of which have the operation).
static void BM_MessageToFiveComponents(benchmark::State& state) {
  World w;
  SceneObject& o = w.createObject("Target");
  o.addComponent<BenchOther>();
  o.addComponent<BenchTarget>();
  o.addComponent<BenchIdle>();
  o.addComponent<BenchOther>();
  o.addComponent<BenchTarget>();
  for (auto _ : state) benchmark::DoNotOptimize(sendMessage(o, "Hit", 1.5f));
}
BENCHMARK(BM_MessageToFiveComponents);
