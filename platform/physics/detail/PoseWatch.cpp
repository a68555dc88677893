/*
 * Walks a chain of transforms from child to parent against one remembered link per level, so a
 * moved, rescaled or reparented ancestor shows up as a mismatch.
 */
#include "platform/physics/detail/PoseWatch.h"

namespace platform::physics::detail {

bool PoseWatch::changed(const Transform& t, const Transform* stop) {
  size_t i = 0;
  bool same = true;
  for (const Transform* at = &t; at && at != stop; at = at->parent(), ++i) {
    const Vec3 p = at->localPosition(), s = at->localScale();
    const Quat q = at->localRotation();
    if (i < links_.size()) {
      Link& l = links_[i];
      // After the first mismatch the walk goes on and rewrites the remaining links, so the next
      // call compares against a complete chain.
      if (same && l.t == at && l.p == p && l.q == q && l.s == s) continue;
      l = {at, p, q, s};
    } else {
      links_.push_back({at, p, q, s});
    }
    same = false;
  }
  if (i != links_.size()) {
    links_.resize(i);
    same = false;
  }
  return !same;
}

}  // namespace platform::physics::detail
