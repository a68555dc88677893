#pragma once
// Conversions between the game's math types and Bullet's. Bullet's algebra does not depend on
// handedness, so components copy straight across.

#include <LinearMath/btTransform.h>

#include "platform/core/Math.h"
#include "platform/physics/detail/Mat3.h"

namespace platform::physics::detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform poseToBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }
inline Mat3 fromBt(const btMatrix3x3& m) {
  return {fromBt(m.getRow(0)), fromBt(m.getRow(1)), fromBt(m.getRow(2))};
}

}  // namespace platform::physics::detail
