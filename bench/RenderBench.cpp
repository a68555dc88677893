// Drawing a town of 2,000 boxes in six looks at 1280 x 720 off-screen (EGL; llvmpipe on a
// machine without a GPU). Reports the median frame time, frame step 8 and the GPU's work.
// Skipped when EGL cannot start.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/FrameTimer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Renderer.h"

namespace {

using namespace platform;
using namespace platform::render;

void buildTown(World& world, int count) {
  struct Look {
    const char* texture;
    Color color;
    Vec2 tiling;
  };
  const Look looks[6] = {{"windows", {1, 0.92f, 0.85f, 1}, {2, 3}}, {"windows", {0.8f, 0.88f, 1, 1}, {2, 4}},
                         {"asphalt", {1, 1, 1, 1}, {4, 4}},         {"grass", {1, 1, 1, 1}, {3, 3}},
                         {"checker", {1, 1, 1, 1}, {1, 1}},         {"", {0.9f, 0.4f, 0.45f, 1}, {1, 1}}};
  SceneObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({50, -30, 0});
  sun.addComponent<Light>();
  SceneObject& ground = world.createObject("Ground");
  auto& gf = ground.addComponent<MeshFilter>();
  gf.shape = MeshShape::Plane;
  gf.size = {600, 1, 600};
  gf.rebuild();
  ground.addComponent<MeshRenderer>().texture = "grass";
  int side = 50;
  for (int i = 0; i < count; ++i) {
    int gx = i % side, gz = i / side;
    SceneObject& o = world.createObject("Block");
    float h = 3.0f + float((i * 7919) % 23);
    o.transform().setPosition({float(gx - side / 2) * 9.0f, h * 0.5f, float(gz) * 9.0f});
    o.transform().setLocalScale({5, h, 5});
    auto& f = o.addComponent<MeshFilter>();
    f.shape = MeshShape::Box;
    f.rebuild();
    auto& r = o.addComponent<MeshRenderer>();
    const Look& look = looks[(i * 31) % 6];
    r.texture = look.texture;
    r.color = look.color;
    r.textureScale = look.tiling;
  }
  // A driver's view down the main street, the town ahead to the horizon.
  SceneObject& cam = world.createObject("Camera");
  cam.transform().setPosition({4.5f, 6, -20});
  cam.transform().lookAt({4.5f, 2, 120});
  cam.addComponent<Camera>().farClip = 600;
}

void BM_RenderTown2000(benchmark::State& state) {
  setLogToStderr(false);
  World world;
  world.input().setScreenSize(1280, 720);
  std::string why;
  auto offscreen = OffscreenRenderer::start(world, why);
  setLogToStderr(true);
  if (!offscreen) {
    state.SkipWithError(("EGL cannot start: " + why).c_str());
    return;
  }
  buildTown(world, 2000);
  Renderer& r = offscreen->renderer();
  for (int i = 0; i < 10; ++i) world.frame(1.0f / 60);  // textures and meshes upload first
  bench_support::timeDrawnFrames(state, world, r);
}
BENCHMARK(BM_RenderTown2000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
