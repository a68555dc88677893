// Cost of one rebuild of the skid-mark mesh with the ring full: 1,024 sections written by four
// wheels in interleaved strips (each wheel's marks continue its own previous one), so about
// 1,020 quads (4,080 vertices, 6,120 indices) are rebuilt. Target: under 0.2 ms. The "regrowths"
// counter counts rebuilds in which an array moved to new storage (expected 0: the mesh's arrays
// are reserved once for a full ring).

#include <benchmark/benchmark.h>

#include "game/vehicle/Skidmarks.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"

namespace {

void BM_SkidmarkRebuildFullRing(benchmark::State& state) {
  platform::setLogToStderr(false);
  platform::World world;
  platform::SceneObject& o = world.createObject("Skidmarks");
  o.addComponent<platform::render::MeshFilter>();
  auto& marks = o.addComponent<game::vehicle::Skidmarks>();
  world.frame(1.0f / 60);

  // Four wheels sliding along a gentle curve, one mark each per step; more than a ring's worth
  // so that the oldest marks have been overwritten too.
  int last[4] = {-1, -1, -1, -1};
  const float side[4] = {-0.8f, 0.8f, -0.8f, 0.8f};
  const float back[4] = {1.3f, 1.3f, -1.3f, -1.3f};
  for (int step = 0; step < 300; ++step) {
    const float z = 0.3f * static_cast<float>(step);
    const float bend = 0.002f * z * z;
    for (int w = 0; w < 4; ++w)
      last[w] = marks.AddSkidMark({side[w] + bend, 0, z + back[w]}, {0, 1, 0}, 0.6f, last[w]);
  }
  marks.rebuildMesh();

  const auto& mesh = *marks.mesh();
  long regrowths = 0;
  for (auto _ : state) {
    const void* before = mesh.vertices.data();
    const void* beforeIdx = mesh.triangles.data();
    marks.rebuildMesh();
    if (mesh.vertices.data() != before || mesh.triangles.data() != beforeIdx) ++regrowths;
    benchmark::DoNotOptimize(mesh.vertices.data());
    benchmark::ClobberMemory();
  }
  state.counters["quads"] = static_cast<double>(mesh.vertices.size() / 4);
  state.counters["regrowths"] = static_cast<double>(regrowths);
}
BENCHMARK(BM_SkidmarkRebuildFullRing)->Unit(benchmark::kMicrosecond);

}  // namespace
