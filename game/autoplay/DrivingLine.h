#pragma once
// Turns a route of lane points into a line a long car can follow: points along a straight are
// dropped, the two nodes of a junction's corner meet where their lanes cross, and every corner
// becomes an arc no tighter than the car can turn; sharp right turns are taken close to the kerb.

#include <vector>

#include "platform/core/Math.h"

namespace game::autoplay {

/// The driving line through `points` (flat, in order) starting from `from`: corners rounded
/// with arcs of `radius` metres (smaller only where the straights are too short), points about
/// `step` metres apart on the arcs; the corner of a right turn sharper than 60 degrees moves
/// `rightInset` metres to the right of both its lanes. The first and last points stay where
/// they are.
std::vector<platform::Vec3> drivingLine(platform::Vec3 from, const std::vector<platform::Vec3>& points,
                                        float radius, float step, float rightInset = 0);

}  // namespace game::autoplay
