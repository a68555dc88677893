// Loading a generated scene of 5,000 objects from its file (target: under 50 ms), parsed
// afresh and from the loader's cache. The scene is written to a temporary assets folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"

using namespace platform;

namespace {

struct BenchSceneSpin : Component {
  float speed = 0;
  Vec3 axis;
  std::string label;
};
struct BenchSceneLink : Component {
  ObjectRef target;
  SpriteRef sprite;
};
LIMO_COMPONENT(BenchSceneSpin) {
  type.field("speed", &BenchSceneSpin::speed)
      .field("axis", &BenchSceneSpin::axis)
      .field("label", &BenchSceneSpin::label);
}
LIMO_COMPONENT(BenchSceneLink) {
  type.field("target", &BenchSceneLink::target).field("sprite", &BenchSceneLink::sprite);
}

constexpr int kBlocks = 50;
constexpr int kItems = 79;  // plus the block itself and 10 lamps of 2 objects: 100 per block
constexpr int kLamps = 10;

// 50 blocks, each with 79 items (a spinner each, a link to the previous item on every other
// one) and 10 instances of a two-object lamp template: 5,000 objects.
struct GeneratedAssets {
  std::filesystem::path root;
  GeneratedAssets() {
    root = std::filesystem::temp_directory_path() / ("limo-scene-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates" / "Props");
    std::ofstream(root / "catalogue.json")
        << R"({"scenes": ["City"], "sprites": [{"name": "Lamp", "color": [1, 1, 0.8]}]})";
    std::ofstream(root / "templates" / "Props" / "Lamp.json")
        << R"({"template": "Props/Lamp", "object": {"name": "Lamp", "components": [
             {"type": "BenchSceneLink", "fields": {"target": "Lamp/Light", "sprite": "Lamp"}}],
             "children": [{"name": "Light", "position": [0, 3, 0],
               "components": [{"type": "BenchSceneSpin", "fields": {"speed": 1}}]}]}})";
    std::ofstream out(root / "scenes" / "City.json");
    out << "{\"scene\": \"City\", \"objects\": [\n";
    for (int b = 0; b < kBlocks; ++b) {
      std::string block = "Block" + std::to_string(b);
      out << (b ? ",\n" : "") << "{\"name\": \"" << block << "\", \"position\": [" << b * 40
          << ", 0, 0], \"children\": [";
      for (int i = 0; i < kItems; ++i) {
        out << (i ? "," : "") << "\n {\"name\": \"Item" << i << "\", \"position\": [" << i << ", 0, " << b
            << "], \"rotation\": [0, " << i * 5 << ", 0], \"components\": [{\"type\": \"BenchSceneSpin\", "
            << "\"fields\": {\"speed\": " << i * 0.5 << ", \"axis\": [0, 1, 0], \"label\": \"item\"}}";
        if (i % 2 == 1)
          out << ", {\"type\": \"BenchSceneLink\", \"fields\": {\"target\": \"" << block << "/Item" << i - 1
              << "\"}}";
        out << "]}";
      }
      for (int l = 0; l < kLamps; ++l)
        out << ",\n {\"template\": \"Props/Lamp\", \"name\": \"Lamp" << l << "\", \"position\": [" << l * 4
            << ", 0, -2]}";
      out << "]}";
    }
    out << "\n]}\n";
  }
  ~GeneratedAssets() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

const GeneratedAssets& assets() {
  static GeneratedAssets a;
  return a;
}

}  // namespace

// Read, parse, check and build each time (a fresh loader), replacing the previous copy.
static void BM_SceneLoad5000ObjectsFromFile(benchmark::State& state) {
  setLogToStderr(false);
  World world;
  for (auto _ : state) {
    scene::SceneFiles files(assets().root);
    files.loadScene(world, "City");
  }
  state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_SceneLoad5000ObjectsFromFile)->Unit(benchmark::kMillisecond);

// The file already parsed: check and build only, replacing the previous copy.
static void BM_SceneLoad5000ObjectsCached(benchmark::State& state) {
  setLogToStderr(false);
  World world;
  scene::SceneFiles files(assets().root);
  files.loadScene(world, "City");
  for (auto _ : state) files.loadScene(world, "City");
  state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_SceneLoad5000ObjectsCached)->Unit(benchmark::kMillisecond);
