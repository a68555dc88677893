#pragma once
// Drives a level as a careful player would, through the on-screen controls' operations of the
// driver input (pedals, steering buttons, handbrake): it follows the streets (the traffic lanes,
// keeping right) to the current target (the next checkpoint, then the pick-up or parking spot),
// slows for turns, waits at red lights and behind traffic, stops with all four wheels inside a
// spot, and presses OK in the objective dialog. When the level-complete or level-fail dialog
// opens it writes the outcome to `result` and asks the game to quit.

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game::vehicle {
class InputManager;
}

namespace game::autoplay {

class RoadGraph;
struct AutoplayResult;

class Autopilot : public platform::Component {
 public:
  /// Where the outcome goes (not owned; may be null).
  AutoplayResult* result = nullptr;
  /// Cruising speed on straight streets, m/s.
  float cruiseSpeed = 13;

  /// The speed it drives toward now, m/s.
  float wantedSpeed() const { return wanted_; }

  Autopilot();
  ~Autopilot() override;
  void update() override;

 private:
  struct Target {
    platform::SceneObject* object = nullptr;
    platform::Vec3 point;
    /// A spot: stop inside it, lined up with `along`.
    bool stopInside = false;
    platform::Vec3 along;
  };
  std::optional<Target> currentTarget() const;
  bool pressOkWhenShown();
  bool finishWhenOver();
  void plan(const Target& target, platform::SceneObject& car);
  void drive(const Target& target, platform::SceneObject& car);
  /// Most speed allowed now, m/s: turns, the stop in a spot, red lights, traffic ahead.
  float allowedSpeed(const Target& target, platform::SceneObject& car) const;
  float gapToTraffic(platform::SceneObject& car) const;
  float gapToRedLight(platform::SceneObject& car) const;
  bool laneClearBehind(platform::SceneObject& car) const;
  /// No traffic car close behind (backing off would hit it).
  bool clearBehind(platform::SceneObject& car) const;
  void steer(float wanted);
  void pedals(float wantedSpeed, float speed);
  void releaseAll();

  struct Scan;
  std::unique_ptr<Scan> scan_;
  float scanAge_ = 0;
  vehicle::InputManager* input_ = nullptr;
  std::unique_ptr<RoadGraph> graph_;
  std::vector<platform::Vec3> path_;
  size_t progress_ = 0;
  /// The way ends in a spot (not at a checkpoint, past which the road goes on).
  bool stopInside_ = false;
  platform::SceneObject* routedFor_ = nullptr;
  float planAge_ = 0;
  float blockedFor_ = 0;
  float heldFor_ = 0;
  float reverseFor_ = 0;
  bool accel_ = false, brake_ = false, left_ = false, right_ = false, handbrake_ = false;
  bool finished_ = false;
  float wanted_ = 0;
  float reportFor_ = 0;
};

}  // namespace game::autoplay
