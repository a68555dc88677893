#pragma once
// Notices that a transform's world pose may have changed, by comparing the local poses along its
// chain of parents with those seen last time (cheaper than composing the world pose).

#include <vector>

#include "platform/core/Transform.h"

namespace platform::physics::detail {

class PoseWatch {
 public:
  /// True when any local pose from `t` up to (not including) `stop` differs from the last call,
  /// or on the first call; remembers the current ones.
  bool changed(const Transform& t, const Transform* stop = nullptr);

 private:
  struct Link {
    const Transform* t;
    Vec3 p;
    Quat q;
    Vec3 s;
  };
  std::vector<Link> links_;
};

}  // namespace platform::physics::detail
