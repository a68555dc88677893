#pragma once
// The wheel rules both kinds of spot share: what counts as a wheel, and the direction test.

namespace platform {
class Transform;
}
namespace platform::physics {
class Collider;
}

namespace game::level {

/// The collider's object is a wheel: its name contains "Wheel".
bool isWheel(const platform::physics::Collider& collider);
/// The car of `wheel` (its top-most parent) points the spot's way: |a - |b|| < 50 with a the
/// spot's yaw and b the car's, both 0 to 360 degrees. Not wrapped round: a spot at 355
/// degrees and a car at 5 degrees count as opposite.
bool facesSpot(const platform::Transform& spot, const platform::physics::Collider& wheel);

}  // namespace game::level
