#pragma once
// A float kept inside a range: the rig's distance, height and pans. Setting `current` clamps it
// to [min, max]; setting `max` keeps it at or above `min`; `min` is taken as given. Built from
// a start value and a range the values are stored as they are, unchecked, as a scene file
// gives them.

#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class LoadContext;
}

namespace game::camera {

class LimitedFloat {
 public:
  /// 0 over the whole float range.
  LimitedFloat() = default;
  /// `start` over the whole float range.
  explicit LimitedFloat(float start) : current_(start) {}
  /// `start` in [`min`, `max`], stored without checks.
  LimitedFloat(float start, float min, float max) : min_(min), max_(max), current_(start) {}
  LimitedFloat(const LimitedFloat&) = default;
  LimitedFloat& operator=(const LimitedFloat&) = default;

  float min() const { return min_; }
  float max() const { return max_; }
  float current() const { return current_; }
  /// Taken as given (no check against `max` or `current`).
  void setMin(float v) { min_ = v; }
  /// Limited to [min, largest float]; `current` is left as it is.
  void setMax(float v);
  /// Limited to [min, max].
  void setCurrent(float v);

  /// The same range with the clamped sum.
  LimitedFloat operator+(float v) const;
  LimitedFloat operator-(float v) const;

  bool operator==(const LimitedFloat&) const = default;

 private:
  float min_ = std::numeric_limits<float>::lowest();
  float max_ = std::numeric_limits<float>::max();
  float current_ = 0;
};

/// `v` limited to [lo, hi], lower bound first: with lo above hi the result is lo.
float clampToRange(float v, float lo, float hi);

/// Scene files give one as {"current": 3, "min": 1, "max": 10} (keys optional).
void loadField(LimitedFloat& out, const nlohmann::json& j, platform::LoadContext& ctx);
inline std::string fieldExpected(LimitedFloat*) { return "limited float {current, min, max}"; }

}  // namespace game::camera
