#pragma once
// Puts the traffic on the path network at level start: one car on a random node of every path
// (never the last node), its type chosen so that types are spread evenly (at most repeatNum of
// each), turned 90 degrees left of the node and targeting that node. Then hides the node
// markers under its parent. Paths are read by child index under each object tagged
// "Path Nodes": child 0 holds single-lane paths (path → nodes), child 1 double-lane roads
// (road → lanes → nodes).

#include <string>
#include <vector>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace game::traffic {

class TrafficVehicleSpawner : public platform::Component {
 public:
  /// Read the double-lane group (child 1) rather than the single-lane group (child 0).
  bool isDoubleLane = true;
  /// The traffic car types (templates).
  std::vector<platform::TemplateRef> vehiclesArray;
  /// The chosen spawn nodes, in discovery order.
  std::vector<platform::ObjectRef> spawnObjsList;
  /// Nodes under the parent without a next node, gathered 260 s after start.
  std::vector<platform::ObjectRef> emptyNodes;
  /// Type index of every car made so far.
  std::vector<int> spawnedVehicles;
  /// Most cars allowed per type.
  int repeatNum = 0;
  /// Cars to make (≥ 0); 0: one on every path. Fewer than the paths: that many paths, chosen at
  /// random, get one each; more: the paths take turns, each car on a node of its own.
  int vehicleCount = 0;

  /// Fills spawnObjsList with one random node of every path (all but its last node), or with
  /// vehicleCount nodes when that is set.
  void GetSpawnObjects();
  /// Makes one car on every spawn node.
  void SpawnVehicles();
  /// A random type index with room left (fewer than repeatNum cars), recorded as spawned;
  /// −1 when there are no types.
  int GetVehicleNumber();
  /// Waits `delay` seconds of game time, then fills emptyNodes (a timed sequence).
  platform::Sequence GetEmptyNodes(float delay);

  void start() override;

 private:
  /// Fills spawnObjsList with vehicleCount nodes taken in turn from `paths`.
  void spreadOver(const std::vector<platform::Transform*>& paths);

  /// What GetSpawnObjects found wrong with the network (a group or path without nodes), or "".
  std::string networkProblem;
};

}  // namespace game::traffic
