/*
 * Moves an object by one of five built-in clips, computed from a phase rather than from keyframes.
 * awake notes the rest pose and so must run before update, which advances phase_ and poses the
 * object relative to that rest; restore undoes the motion when playing() turns false or the
 * component is disabled. Fade stands apart: it eases a picture's alpha toward a bool parameter and
 * uses neither phase nor rest pose.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"

namespace platform::anim {

namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kWalkBob = 0.04f;  // metres a step

// "Leg L", "LegL", "Left Arm": the side a limb is on, for swinging left against right.
float sideOf(const std::string& name) {
  for (const char* left : {"Left", " L", "L "})
    if (name.find(left) != std::string::npos) return 1;
  if (name.size() > 1 && name.back() == 'L') return 1;
  return -1;
}

// The names must match the branches of update, where an unknown clip moves nothing.
bool isKnownClip(const std::string& clip) {
  return clip == "Pulse" || clip == "Spin" || clip == "Bob" || clip == "Walk" || clip == "Fade";
}
}  // namespace

void Animator::awake() {
  Transform& t = transform();
  restRotation_ = t.localRotation();
  restScale_ = t.localScale();
  if (playOnAwake) played_ = true;
}

void Animator::findLimbs() {
  limbsFound_ = true;
  limbs_.clear();
  // Runs once, on the first Walk frame: only direct children are taken, with their rotation at
  // that moment as rest. A left leg gets sign 1 and a left arm -1.
  for (Transform* child : transform().children()) {
    const std::string& name = child->object().name();
    if (name.find("Leg") == std::string::npos && name.find("Arm") == std::string::npos) continue;
    // Arms swing against the leg of their own side.
    float sign = sideOf(name) * (name.find("Arm") != std::string::npos ? -1.0f : 1.0f);
    limbs_.push_back({child, child->localRotation(), sign});
  }
}

void Animator::setBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::Play() {
  played_ = true;
  phase_ = 0;
}

void Animator::Stop() {
  played_ = false;
  restore();
}

// A parameter, when named, decides alone: Play then only restarts the cycle, and after Stop a bool
// that is still true sets the motion going again on the next update.
bool Animator::playing() const {
  if (clip == "Fade") return false;
  return parameter.empty() ? played_ : getBool(parameter);
}

void Animator::restore() {
  // An object that has not been moved is left alone, so a rotation or scale set elsewhere
  // survives; after a motion both return to the values from awake.
  if (!moving_) return;
  moving_ = false;
  phase_ = 0;
  Transform& t = transform();
  t.setLocalPosition(t.localPosition() - Vec3{0, lifted_, 0});
  lifted_ = 0;
  t.setLocalRotation(restRotation_);
  t.setLocalScale(restScale_);
  for (Limb& l : limbs_) l.transform->setLocalRotation(l.rest);
}

void Animator::onDisable() { restore(); }

void Animator::lift(float height) {
  // By the change only, so that a tween moving the object along the ground (a figure walking to
  // the car) keeps its way.
  Transform& t = transform();
  t.setLocalPosition(t.localPosition() + Vec3{0, height - lifted_, 0});
  lifted_ = height;
}

void Animator::update() {
  float dt = world().time().deltaTime();
  // Handled ahead of playing(), which is false for Fade and would lead to restore.
  if (clip == "Fade") {
    // Eases the picture's alpha toward where the parameter says, at a constant rate.
    float goal = getBool(parameter) ? 0.0f : 1.0f;
    float step = dt * std::max(speed, 0.001f);
    // min and max stop the step at the goal; at speed 2 a full fade takes half a second.
    fade_ = goal > fade_ ? std::min(goal, fade_ + step) : std::max(goal, fade_ - step);
    if (auto* picture = getComponent<ui::Graphic>()) picture->color.a = fade_;
    return;
  }
  if (!playing()) {
    restore();
    return;
  }
  moving_ = true;
  phase_ += dt * speed;
  // Keeps only the fraction, so the phase stays within one cycle at negative speeds too: -0.25
  // becomes 0.75.
  phase_ -= std::floor(phase_);
  float wave = std::sin(kTwoPi * phase_);
  Transform& t = transform();
  // amplitude is a share of the scale for Pulse, a height for Bob and degrees for Walk; Spin
  // ignores it. A Pulse of 0.1 scales by 1 at phase 0, 1.05 at 0.25 and 1.1 at 0.5.
  if (clip == "Pulse") {
    t.setLocalScale(restScale_ * (1 + amplitude * 0.5f * (1 - std::cos(kTwoPi * phase_))));
  } else if (clip == "Spin") {
    t.setLocalRotation(restRotation_ * Quat::angleAxis(360 * phase_, Vec3::up()));
  } else if (clip == "Bob") {
    lift(amplitude * wave);
  } else if (clip == "Walk") {
    if (!limbsFound_) findLimbs();
    // At phase 0.25 the limbs are at full swing and the lift is 0; at 0 and 0.5 they pass through
    // rest and the lift is 0.04.
    for (Limb& l : limbs_)
      l.transform->setLocalRotation(l.rest * Quat::angleAxis(l.sign * amplitude * wave, Vec3::right()));
    // Two steps a cycle: the body is highest as the legs pass each other.
    lift(kWalkBob * std::abs(std::cos(kTwoPi * phase_)));
  }
}

LIMO_COMPONENT(Animator) {
  type.field("clip", &Animator::clip)
      .field("parameter", &Animator::parameter)
      .field("speed", &Animator::speed)
      .field("amplitude", &Animator::amplitude)
      .field("playOnAwake", &Animator::playOnAwake)
      .op("SetBoolTrue", &Animator::SetBoolTrue)
      .op("SetBoolFalse", &Animator::SetBoolFalse)
      .op("Play", &Animator::Play)
      .op("Stop", &Animator::Stop)
      .check([](const Animator& a) -> std::string {
        if (!isKnownClip(a.clip))
          return "field \"clip\": no clip \"" + a.clip + "\" (Pulse, Spin, Bob, Walk or Fade)";
        if (a.clip == "Fade" && a.parameter.empty())
          return "field \"parameter\": a \"Fade\" clip needs its parameter";
        return {};
      });
}

}  // namespace platform::anim
