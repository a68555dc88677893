#pragma once
// The streets as the autopilot sees them: the traffic path nodes of the scene (both lanes of
// every road, keeping right) and the links between them, searched for the shortest way from the
// car to a target.

#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class World;
}

namespace game::autoplay {

class RoadGraph {
 public:
  /// Reads every traffic path node of `world`, active or not, and their links.
  explicit RoadGraph(const platform::World& world);

  /// Number of nodes read.
  size_t size() const { return nodes_.size(); }

  /// The lane points from a car at `from` heading `heading` (unit, flat) to the node nearest
  /// `target` on a lane that passes it going `arrival` (unit, flat; zero: any way), shortest
  /// first; the car's own position is not included. Nullopt when no way was found.
  std::optional<std::vector<platform::Vec3>> route(platform::Vec3 from, platform::Vec3 heading,
                                                   platform::Vec3 target, platform::Vec3 arrival) const;

 private:
  struct Node {
    platform::Vec3 position;
    platform::Vec3 heading;  // the way traffic goes through it
    std::vector<int> next;
  };
  /// Best node to enter from a car at `from` going `heading`: ahead and lined up, nearest.
  int entryNode(platform::Vec3 from, platform::Vec3 heading) const;
  /// Node `i` is a place to leave the lanes for `target`, arriving going `arrival`.
  bool leavesFor(int i, platform::Vec3 target, platform::Vec3 arrival) const;

  std::vector<Node> nodes_;
};

}  // namespace game::autoplay
