#pragma once
// The engine's animator: a small set of built-in clips played on the object's own transform
// (or its children, or its picture), driven by named boolean parameters and "Play", so that
// scenes can ask for a checkpoint's pulse or a figure's walk by message:
//   "SetBoolTrue" / "SetBoolFalse" with a parameter's name, "Play", "Stop".
//
// Clips (`clip`):
//   "Pulse"  scale swells by `amplitude` (a fraction) and back, `speed` times a second
//   "Spin"   turns about the local y axis, `speed` turns a second
//   "Bob"    moves up and down by `amplitude` metres, `speed` times a second
//   "Walk"   children whose names contain "Leg" or "Arm" swing `amplitude` degrees about their
//            x axis, left against right (names with "L"/"R" after the word), and the object bobs
//   "Fade"   the object's picture fades out while `parameter` is true and back in while it is
//            false, over 1 / `speed` seconds
// With `parameter` set, a clip other than "Fade" plays while that boolean is true; without it,
// from "Play" (or its start, with `playOnAwake`) until "Stop". A clip that stops puts the pose
// back as it was; the lift of "Bob" and "Walk" is added to wherever the object is, so a tween
// may move it meanwhile.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::anim {

class Animator : public Component {
 public:
  /// The clip's name (see above).
  std::string clip = "Pulse";
  /// Boolean parameter that gates the clip ("canAnimate"); empty: "Play" and "Stop" do.
  std::string parameter;
  /// Cycles (or turns) a second; for "Fade", 1 / seconds of a fade.
  float speed = 1;
  /// Size of the motion: fraction of scale, metres or degrees, by clip.
  float amplitude = 0.15f;
  /// Plays from the start without waiting for "Play".
  bool playOnAwake = false;

  /// Sets boolean parameter `name` (created on first use).
  void SetBoolTrue(std::string name) { setBool(name, true); }
  void SetBoolFalse(std::string name) { setBool(name, false); }
  /// Starts the clip (again from its beginning).
  void Play();
  /// Stops the clip and puts the pose back.
  void Stop();

  /// Current value of parameter `name` (false when never set).
  bool getBool(const std::string& name) const;
  void setBool(const std::string& name, bool value);
  /// The clip is moving the object now.
  bool playing() const;

  void awake() override;
  void update() override;
  void onDisable() override;

 private:
  struct Limb {
    Transform* transform = nullptr;
    Quat rest{};
    float sign = 1;
  };
  void restore();
  void lift(float height);
  void findLimbs();

  std::unordered_map<std::string, bool> bools_;
  bool played_ = false;
  bool moving_ = false;
  float phase_ = 0;
  float fade_ = 1;
  float lifted_ = 0;
  Quat restRotation_{};
  Vec3 restScale_{1, 1, 1};
  std::vector<Limb> limbs_;
  bool limbsFound_ = false;
};

}  // namespace platform::anim
