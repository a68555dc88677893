#pragma once
// How Rigidbody::addForce and its kin read their vector.

namespace platform::physics {

/// Force: newtons, spread over the next fixed step. Acceleration: m/s², mass ignored.
/// Impulse: newton-seconds, at once. VelocityChange: m/s, at once, mass ignored.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace platform::physics
