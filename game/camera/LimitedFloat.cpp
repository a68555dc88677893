/*
 * Keeps a float within its range: both setters and both operators go through clampToRange, while
 * loading rebuilds the value through the unchecked constructor.
 */
#include "game/camera/LimitedFloat.h"

#include "platform/core/RecordField.h"

namespace game::camera {

float clampToRange(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

void LimitedFloat::setMax(float v) { max_ = clampToRange(v, min_, std::numeric_limits<float>::max()); }

void LimitedFloat::setCurrent(float v) { current_ = clampToRange(v, min_, max_); }

LimitedFloat LimitedFloat::operator+(float v) const {
  // Works on a copy, so the operand is unchanged: 8 in [1, 10] plus 5 gives 10.
  LimitedFloat r(*this);
  r.setCurrent(current_ + v);
  return r;
}

LimitedFloat LimitedFloat::operator-(float v) const {
  LimitedFloat r(*this);
  r.setCurrent(current_ - v);
  return r;
}

void loadField(LimitedFloat& out, const nlohmann::json& j, platform::LoadContext& ctx) {
  // The present values act as defaults for keys the record leaves out.
  float current = out.current(), min = out.min(), max = out.max();
  platform::loadRecord(j, "limited float", {{"current", current}, {"min", min}, {"max", max}}, ctx);
  out = LimitedFloat(current, min, max);
}

}  // namespace game::camera
