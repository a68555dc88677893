#include "game/traffic/TrafficVehicleSpawner.h"

#include <algorithm>

#include "game/level/PlayerCarSpawnerScript.h"
#include "game/traffic/TrafficPathNode.h"
#include "game/traffic/TrafficVehicleScript.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace game::traffic {

namespace {

constexpr float kEmptyNodesDelay = 260;
// No car is made this near the player's start: one there would be hit by, or launch, the
// player's car when the level puts it down.
constexpr float kClearOfPlayerStart = 15;

}  // namespace

void TrafficVehicleSpawner::GetSpawnObjects() {
  networkProblem.clear();
  platform::Random& random = world().random();
  const int group = isDoubleLane ? 1 : 0;
  // The paths in discovery order; without a vehicle count each gets one car on any node but
  // its last (the only one of a single-node path).
  std::vector<platform::Transform*> paths;
  auto pick = [&](platform::Transform& path) {
    const int n = path.childCount();
    if (n == 0) {
      if (networkProblem.empty()) networkProblem = "path \"" + path.object().path() + "\" has no nodes";
      return;
    }
    paths.push_back(&path);
    if (vehicleCount > 0) return;
    const int r = random.rangeInt(0, n - 1);
    spawnObjsList.emplace_back(&path.child(r).object());
  };
  for (platform::SceneObject* network : world().findAllWithTag("Path Nodes")) {
    platform::Transform& root = network->transform();
    if (root.childCount() <= group) {
      if (networkProblem.empty())
        networkProblem =
            "\"" + network->path() + "\" has no " + (isDoubleLane ? "double-lane" : "single-lane") + " group";
      continue;
    }
    for (platform::Transform* item : root.child(group).children()) {
      if (!isDoubleLane) {
        pick(*item);
        continue;
      }
      if (item->childCount() == 0 && networkProblem.empty())
        networkProblem = "road \"" + item->object().path() + "\" has no lanes";
      for (platform::Transform* lane : item->children()) pick(*lane);
    }
  }
  if (vehicleCount > 0) spreadOver(paths);
}

void TrafficVehicleSpawner::spreadOver(const std::vector<platform::Transform*>& paths) {
  platform::Random& random = world().random();
  // Each path's candidate nodes (all but the last) in random order, and the paths in random
  // order; then the paths take turns giving a node until the count is reached or none is left.
  std::vector<std::vector<platform::SceneObject*>> free(paths.size());
  for (size_t p = 0; p < paths.size(); ++p) {
    const int n = paths[p]->childCount();
    for (int i = 0; i < std::max(1, n - 1); ++i) free[p].push_back(&paths[p]->child(i).object());
    for (size_t i = free[p].size(); i > 1; --i)
      std::swap(free[p][i - 1], free[p][static_cast<size_t>(random.rangeInt(0, static_cast<int>(i)))]);
  }
  std::vector<size_t> order(paths.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  for (size_t i = order.size(); i > 1; --i)
    std::swap(order[i - 1], order[static_cast<size_t>(random.rangeInt(0, static_cast<int>(i)))]);
  for (bool took = true; took;) {
    took = false;
    for (size_t p : order) {
      if (static_cast<int>(spawnObjsList.size()) >= vehicleCount) return;
      if (free[p].empty()) continue;
      spawnObjsList.emplace_back(free[p].back());
      free[p].pop_back();
      took = true;
    }
  }
}

int TrafficVehicleSpawner::GetVehicleNumber() {
  const int types = static_cast<int>(vehiclesArray.size());
  if (types == 0) return -1;
  // Uniform among the types that have room: the same choice as drawing any type and drawing
  // again while it is full, without the chance of drawing for ever once all are full (then the
  // least-used types are the candidates).
  std::vector<int> counts(static_cast<size_t>(types), 0);
  for (int v : spawnedVehicles)
    if (v >= 0 && v < types) ++counts[static_cast<size_t>(v)];
  std::vector<int> open;
  for (int i = 0; i < types; ++i)
    if (counts[static_cast<size_t>(i)] < repeatNum) open.push_back(i);
  if (open.empty()) {
    const int least = *std::min_element(counts.begin(), counts.end());
    for (int i = 0; i < types; ++i)
      if (counts[static_cast<size_t>(i)] == least) open.push_back(i);
  }
  const int i = open[static_cast<size_t>(world().random().rangeInt(0, static_cast<int>(open.size())))];
  spawnedVehicles.push_back(i);
  return i;
}

void TrafficVehicleSpawner::SpawnVehicles() {
  platform::World& w = world();
  const auto* start = w.findComponent<level::PlayerCarSpawnerScript>();
  for (const platform::ObjectRef& ref : spawnObjsList) {
    platform::SceneObject* node = ref.get();
    if (!node) continue;
    if (start &&
        platform::distance(node->transform().position(), start->transform().position()) < kClearOfPlayerStart)
      continue;
    const int n = GetVehicleNumber();
    if (n < 0) return;
    const platform::Transform& t = node->transform();
    const platform::Vec3 e = t.eulerAngles();
    // Pose and target are set before the car wakes, so its body starts where it stands.
    platform::World::BuildScope build(w);
    platform::SceneObject* car = w.instantiate(vehiclesArray[static_cast<size_t>(n)].name);
    if (!car) continue;
    car->transform().setPosition(t.position());
    car->transform().setRotation(platform::Quat::euler(e.x, e.y - 90, e.z));
    if (auto* driver = car->getComponent<TrafficVehicleScript>())
      driver->m_pathNode = node->getComponent<TrafficPathNode>();
    else
      platform::logWarning("traffic car \"{}\" has no TrafficVehicleScript: it will not drive", car->name());
  }
}

platform::Sequence TrafficVehicleSpawner::GetEmptyNodes(float delay) {
  co_await platform::waitSeconds(delay);
  platform::Transform* parent = transform().parent();
  if (!parent) co_return;
  for (TrafficPathNode* node : parent->object().getComponentsInChildren<TrafficPathNode>(true))
    if (!node->m_connectedNode) emptyNodes.emplace_back(&node->object());
}

void TrafficVehicleSpawner::start() {
  GetSpawnObjects();
  const size_t types = vehiclesArray.size();
  if (types == 0) {
    platform::logError("TrafficVehicleSpawner \"{}\": no vehicle templates; no traffic spawned",
                       object().path());
  } else if (!networkProblem.empty()) {
    platform::logError("TrafficVehicleSpawner \"{}\": {}; no traffic spawned", object().path(),
                       networkProblem);
  } else {
    repeatNum = static_cast<int>((spawnObjsList.size() + types - 1) / types);
    SpawnVehicles();
  }
  if (platform::Transform* parent = transform().parent())
    for (auto* marker : parent->object().getComponentsInChildren<platform::render::MeshRenderer>(true))
      marker->setEnabled(false);
  startSequence(GetEmptyNodes(kEmptyNodesDelay));
}

LIMO_COMPONENT(TrafficVehicleSpawner) {
  type.field("isDoubleLane", &TrafficVehicleSpawner::isDoubleLane)
      .field("vehiclesArray", &TrafficVehicleSpawner::vehiclesArray)
      .field("spawnObjsList", &TrafficVehicleSpawner::spawnObjsList)
      .field("emptyNodes", &TrafficVehicleSpawner::emptyNodes)
      .field("spawnedVehicles", &TrafficVehicleSpawner::spawnedVehicles)
      .field("repeatNum", &TrafficVehicleSpawner::repeatNum)
      .field("vehicleCount", &TrafficVehicleSpawner::vehicleCount)
      .check([](const TrafficVehicleSpawner& s) -> std::string {
        return s.vehicleCount < 0 ? "vehicleCount: must not be negative" : "";
      })
      .op("GetSpawnObjects", &TrafficVehicleSpawner::GetSpawnObjects)
      .op("SpawnVehicles", &TrafficVehicleSpawner::SpawnVehicles)
      .op("GetVehicleNumber", &TrafficVehicleSpawner::GetVehicleNumber);
}

}  // namespace game::traffic
