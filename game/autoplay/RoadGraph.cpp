#include "game/autoplay/RoadGraph.h"

#include <algorithm>
#include <limits>
#include <queue>
#include <unordered_map>

#include "game/traffic/TrafficPathNode.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game::autoplay {

namespace {
using platform::Vec3;

Vec3 flat(Vec3 v) { return Vec3{v.x, 0, v.z}; }

// A spot beside the road is driven into from this far back: a long car needs some 15 m to
// swing across from the lane and 7 m more to come in straight.
constexpr float kTurnIn = 22;

// A node is turned a quarter right of the way traffic goes through it.
Vec3 trafficHeading(const platform::Transform& t) {
  Vec3 right = flat(t.forward());
  return Vec3{-right.z, 0, right.x}.normalized();
}
}  // namespace

RoadGraph::RoadGraph(const platform::World& world) {
  std::vector<traffic::TrafficPathNode*> found;
  for (platform::Transform* root : world.rootTransforms()) {
    auto more = root->object().getComponentsInChildren<traffic::TrafficPathNode>(true);
    found.insert(found.end(), more.begin(), more.end());
  }
  std::unordered_map<const platform::SceneObject*, int> index;
  for (traffic::TrafficPathNode* n : found) {
    index[&n->object()] = static_cast<int>(nodes_.size());
    nodes_.push_back({flat(n->transform().position()), trafficHeading(n->transform()), {}});
  }
  for (size_t i = 0; i < found.size(); ++i) {
    auto link = [&](const platform::ObjectRef& to) {
      if (auto it = index.find(to.get()); it != index.end()) nodes_[i].next.push_back(it->second);
    };
    link(found[i]->m_connectedNode);
    for (const platform::ObjectRef& choice : found[i]->m_possibleNodes) link(choice);
  }
}

int RoadGraph::entryNode(Vec3 from, Vec3 heading) const {
  auto nearest = [&](float lined, float widest, bool joinFurtherOn) {
    int best = -1;
    float bestCost = std::numeric_limits<float>::max();
    for (size_t i = 0; i < nodes_.size(); ++i) {
      const Node& n = nodes_[i];
      Vec3 d = n.position - flat(from);
      float ahead = dot(d, heading);
      if (ahead < 3 || dot(n.heading, heading) < lined) continue;
      float side = (d - heading * ahead).length();
      if (side > widest || (joinFurtherOn && ahead < side)) continue;
      float cost = ahead + 4 * side;
      if (cost < bestCost) bestCost = cost, best = static_cast<int>(i);
    }
    return best;
  };
  // A lane beside the car (pulling out from the kerb or a forecourt) is joined further on.
  int best = nearest(0.7f, 14, true);
  // A car left at an angle to the road (stopped in a spot, pushed by a crash) takes the nearest
  // lane ahead that runs roughly its way, however it has to turn to reach it.
  return best >= 0 ? best : nearest(0.4f, 30, false);
}

bool RoadGraph::leavesFor(int i, Vec3 target, Vec3 arrival) const {
  const Node& n = nodes_[i];
  if (arrival.lengthSquared() > 0 && dot(n.heading, arrival) < 0.7f) return false;
  Vec3 d = flat(target) - n.position;
  Vec3 right{n.heading.z, 0, -n.heading.x};
  float ahead = dot(d, n.heading), side = dot(d, right);
  // The target lies ahead of the node, and on the lane or to its right: never across the other
  // lane. A spot needs room to turn in and line up, some 20 m.
  bool spot = arrival.lengthSquared() > 0;
  return ahead >= (spot ? kTurnIn : 0.0f) && ahead <= (spot ? 55.0f : 35.0f) && side >= -1.5f && side <= 20;
}

std::optional<std::vector<Vec3>> RoadGraph::route(Vec3 from, Vec3 heading, Vec3 target, Vec3 arrival) const {
  heading = flat(heading).normalized();
  // A target just ahead on the right: straight there, without the lanes.
  {
    Vec3 d = flat(target) - flat(from);
    Vec3 right{heading.z, 0, -heading.x};
    float ahead = dot(d, heading), side = dot(d, right);
    bool lined = arrival.lengthSquared() == 0 || dot(arrival, heading) > 0.7f;
    if (lined && ahead >= (arrival.lengthSquared() > 0 ? kTurnIn : 6.0f) && ahead <= 40 && side >= -1.5f &&
        side <= 14)
      return std::vector<Vec3>{};
  }
  int start = entryNode(from, heading);
  if (start < 0) return std::nullopt;
  std::vector<float> cost(nodes_.size(), std::numeric_limits<float>::max());
  std::vector<int> previous(nodes_.size(), -1);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost[start] = 0;
  open.push({0, start});
  while (!open.empty()) {
    auto [c, i] = open.top();
    open.pop();
    if (c > cost[i]) continue;
    for (int j : nodes_[i].next) {
      float through = c + distance(nodes_[i].position, nodes_[j].position);
      if (through < cost[j]) cost[j] = through, previous[j] = i, open.push({through, j});
    }
  }
  // Where to leave the lanes: the cheapest way there plus the last stretch off them.
  int goal = -1;
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (cost[i] == std::numeric_limits<float>::max() || !leavesFor(static_cast<int>(i), target, arrival))
      continue;
    // Off the lanes counts a little more, so the way stays on them as long as it can.
    float total = cost[i] + 1.2f * distance(nodes_[i].position, flat(target));
    if (total < best) best = total, goal = static_cast<int>(i);
  }
  if (goal < 0) return std::nullopt;
  std::vector<Vec3> points;
  for (int i = goal; i >= 0; i = previous[i]) points.push_back(nodes_[i].position);
  std::reverse(points.begin(), points.end());
  return points;
}

}  // namespace game::autoplay
