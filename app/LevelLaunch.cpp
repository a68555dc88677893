/*
 * Prepares a run that opens a chosen level directly. levelsInScene reads the scene file before any
 * world exists, so that a level number can be checked early; LevelLaunch then sets the global
 * level state and, if asked, adds an autopilot to the loaded scene. The autopilot reports through
 * a result object that the launch owns jointly with the scene callback.
 */
#include "app/LevelLaunch.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/autoplay/Autopilot.h"
#include "game/state/Constansts.h"
#include "game/state/ProcessObjects.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace app {

namespace {
// Searches depth first and returns the object that carries the component, not the component. The
// pointer leads into the given JSON, so it is valid only while that tree lives.
const nlohmann::json* findLevelManager(const nlohmann::json& objects) {
  if (!objects.is_array()) return nullptr;
  for (const nlohmann::json& o : objects) {
    if (!o.is_object()) continue;
    if (auto c = o.find("components"); c != o.end() && c->is_array())
      for (const nlohmann::json& component : *c)
        if (component.is_object() && component.value("type", "") == "LevelManagerScript") return &o;
    if (auto ch = o.find("children"); ch != o.end())
      if (const nlohmann::json* found = findLevelManager(*ch)) return found;
  }
  return nullptr;
}
}  // namespace

std::optional<int> levelsInScene(const std::filesystem::path& assetsDir, std::string& why) {
  std::filesystem::path file = assetsDir / "scenes" / "Level.json";
  std::ifstream in(file);
  if (!in) {
    why = fmt::format("{} cannot be read", file.string());
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error yields a discarded value, tested next.
  nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  if (scene.is_discarded() || !scene.is_object()) {
    why = fmt::format("{} is not valid JSON", file.string());
    return std::nullopt;
  }
  auto objects = scene.find("objects");
  const nlohmann::json* manager = objects == scene.end() ? nullptr : findLevelManager(*objects);
  if (!manager) {
    why = fmt::format("{} has no level manager", file.string());
    return std::nullopt;
  }
  auto children = manager->find("children");
  // A manager without a list of children counts as 0 levels, so main then refuses every level
  // number.
  return children != manager->end() && children->is_array() ? static_cast<int>(children->size()) : 0;
}

LevelLaunch::LevelLaunch(int level, bool autoplay)
    : level_(level), autoplay_(autoplay), result_(std::make_shared<game::autoplay::AutoplayResult>()) {
  result_->level = level;
}

void LevelLaunch::setUp(platform::World& world) {
  using game::state::Constansts;
  bool created = false;
  game::state::ensureAdsManager(world, created);
  game::state::ensureMusic(world);
  Constansts::levelNum = level_;
  Constansts::SceneToLoad = "Level";
  if (!autoplay_) return;
  // The callback holds its own share of the result, which keeps the autopilot's plain pointer
  // below valid for as long as the callback exists.
  world.onSceneLoaded({}, [&world, result = result_] {
    if (world.currentScene() != "Level") return;
    auto& pilot = world.createObject("Autopilot").addComponent<game::autoplay::Autopilot>();
    pilot.result = result.get();
  });
}

}  // namespace app
