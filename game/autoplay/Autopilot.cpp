#include "game/autoplay/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/autoplay/AutoplayResult.h"
#include "game/autoplay/DrivingLine.h"
#include "game/autoplay/RoadGraph.h"
#include "game/level/CarCollisionDetectionScript.h"
#include "game/level/CheckPointsScript.h"
#include "game/level/LevelCompleteScript.h"
#include "game/level/LevelFailScript.h"
#include "game/level/ObjectiveDialogScript.h"
#include "game/level/ParkingSpotColliderScript.h"
#include "game/level/PickSpotColliderScript.h"
#include "game/level/TimeScript.h"
#include "game/menus/BackKeyOwner.h"
#include "game/menus/ControlsCardScript.h"
#include "game/state/Constansts.h"
#include "game/state/LevelsData.h"
#include "game/traffic/TrafficLightScript.h"
#include "game/traffic/TrafficVehicleScript.h"
#include "game/vehicle/CarControl.h"
#include "game/vehicle/InputManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace game::autoplay {

namespace {
using platform::SceneObject;
using platform::Vec3;
using state::Constansts;

constexpr float kDecel = 3.0f;      // comfortable braking, m/s²
constexpr float kWheelbase = 4.2f;  // the limousine's, m
constexpr float kApproach = 7.0f;   // a spot is entered this far straight, m
constexpr float kCarLength = 6.4f;
constexpr float kReplanSeconds = 4.0f;
constexpr float kReportSeconds = 5.0f;  // a progress line this often
constexpr float kScanSeconds = 2.0f;    // the scene is looked through again this often
constexpr float kTurnRadius = 7.5f;
constexpr float kBackingSpeed = 2.0f;   // m/s, backing off when stuck
constexpr float kQueueToLight = 40.0f;  // a red light this far ahead explains a wait, m
// A right turn's corner this far into the kerb side of both lanes: the limousine's front swings
// out of the turn by about as much (its lane is 4 m wide, the car 1.9 m).
constexpr float kRightTurnInset = 1.0f;
constexpr float kSideways = 2.0f;  // sideways acceleration allowed in bends, m/s²     // the limousine turns
                                   // in about 6 m at full lock

Vec3 flat(Vec3 v) { return Vec3{v.x, 0, v.z}; }

// Every T of the world, active or not, as handles that read empty once it is gone.
template <typename T>
std::vector<platform::Ref<T>> everyOne(const platform::World& world) {
  std::vector<platform::Ref<T>> out;
  for (platform::Transform* root : world.rootTransforms())
    for (T* c : root->object().getComponentsInChildren<T>(true)) out.emplace_back(c);
  return out;
}

platform::SceneObject* firstNamed(const platform::World& world, const char* name) {
  auto all = world.findAllByName(name, true);
  return all.empty() ? nullptr : all.front();
}

// Those of `found` that are alive, active and enabled now.
template <typename T>
std::vector<T*> active(const std::vector<platform::Ref<T>>& found) {
  std::vector<T*> out;
  for (const platform::Ref<T>& r : found)
    if (T* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

// Speed that still stops (or slows to `end`) within `gap` metres.
float within(float gap, float end = 0) { return std::sqrt(end * end + 2 * kDecel * std::max(0.0f, gap)); }

// Signed angle from a to b about the vertical, degrees (left-handed: positive turns right).
float turnAngle(Vec3 a, Vec3 b) {
  float cross = a.z * b.x - a.x * b.z;
  return std::atan2(cross, dot(a, b)) * 57.2957795f;
}
}  // namespace

// What the autopilot looks at, found once and again now and then (traffic joins at the start):
// walking the town's thousands of objects every frame would cost more than the level itself.
struct Autopilot::Scan {
  std::vector<platform::Ref<level::CheckPointsScript>> chains;
  std::vector<platform::Ref<level::PickSpotColliderScript>> pickSpots;
  std::vector<platform::Ref<level::ParkingSpotColliderScript>> parkingSpots;
  std::vector<platform::Ref<level::ObjectiveDialogScript>> dialogs;
  std::vector<platform::Ref<level::TimeScript>> clocks;
  std::vector<platform::Ref<level::LevelCompleteScript>> completeDialogs;
  std::vector<platform::Ref<level::LevelFailScript>> failDialogs;
  std::vector<platform::Ref<traffic::TrafficVehicleScript>> traffic;
  std::vector<platform::Ref<traffic::TrafficLightScript>> lights;
  std::vector<platform::Ref<level::CarCollisionDetectionScript>> crashes;
  platform::ObjectRef car;
  platform::ObjectRef gamePlay;

  explicit Scan(const platform::World& w)
      : chains(everyOne<level::CheckPointsScript>(w)),
        pickSpots(everyOne<level::PickSpotColliderScript>(w)),
        parkingSpots(everyOne<level::ParkingSpotColliderScript>(w)),
        dialogs(everyOne<level::ObjectiveDialogScript>(w)),
        clocks(everyOne<level::TimeScript>(w)),
        completeDialogs(everyOne<level::LevelCompleteScript>(w)),
        failDialogs(everyOne<level::LevelFailScript>(w)),
        traffic(everyOne<traffic::TrafficVehicleScript>(w)),
        lights(everyOne<traffic::TrafficLightScript>(w)),
        crashes(everyOne<level::CarCollisionDetectionScript>(w)),
        car(w.findWithTag("Car")),
        gamePlay(firstNamed(w, "GamePlay")) {}
};

Autopilot::Autopilot() = default;
Autopilot::~Autopilot() = default;

std::optional<Autopilot::Target> Autopilot::currentTarget() const {
  for (level::CheckPointsScript* chain : active(scan_->chains)) {
    for (platform::Transform* child : chain->transform().children()) {
      SceneObject& cp = child->object();
      auto* gate = cp.getComponent<platform::physics::BoxCollider>();
      if (!cp.activeInHierarchy() || cp.name().find("CheckPoint") == std::string::npos || !gate ||
          !gate->enabled())
        continue;
      return Target{&cp, flat(cp.transform().position()), false, {}};
    }
  }
  auto spotTarget = [](SceneObject& spot) {
    return Target{&spot, flat(spot.transform().position()), true,
                  flat(spot.transform().forward()).normalized()};
  };
  for (level::PickSpotColliderScript* spot : active(scan_->pickSpots))
    if (!spot->isOnSpot && spot->isEnabled) return spotTarget(spot->object());
  for (level::ParkingSpotColliderScript* spot : active(scan_->parkingSpots))
    if (spot->isEnabled && !Constansts::isLevelComplete) return spotTarget(spot->object());
  return std::nullopt;
}

bool Autopilot::pressOkWhenShown() {
  // The controls card that opens before the first level holds the level until it is read.
  if (auto* card = world().findComponent<menus::ControlsCardScript>(); card && card->holding()) {
    platform::logInfo("autopilot: GOT IT on the controls card");
    if (auto* owner = card->getComponent<menus::BackKeyOwner>()) owner->Close();
    return true;
  }
  for (level::ObjectiveDialogScript* dialog : active(scan_->dialogs)) {
    SceneObject* ok = dialog->okButton.get();
    if (ok && ok->activeInHierarchy()) {
      platform::logInfo("autopilot: OK in the objective dialog");
      dialog->OkClicked();
      return true;
    }
    return true;  // the dialog is up: wait for the OK button
  }
  return false;
}

bool Autopilot::finishWhenOver() {
  AutoplayResult outcome;
  outcome.level = Constansts::levelNum;
  outcome.reference = state::LevelsData().GetLevelBestTime(Constansts::levelNum - 1);
  if (auto clocks = active(scan_->clocks); !clocks.empty()) outcome.seconds = clocks.front()->gameTime;
  if (auto crash = active(scan_->crashes); !crash.empty()) outcome.crashes = crash.front()->hitCount;
  auto complete = active(scan_->completeDialogs);
  if (!complete.empty() && complete.front()->rating() > 0) {
    outcome.outcome = AutoplayResult::Outcome::Completed;
    outcome.stars = complete.front()->rating();
    outcome.coins = state::LevelsData().GetLevelCoins(Constansts::levelNum - 1);
  } else if (Constansts::isLevelFail && !active(scan_->failDialogs).empty()) {
    outcome.outcome = AutoplayResult::Outcome::Failed;
  } else {
    if (result) *result = outcome;  // the clock so far, for a run that ends without a result
    return false;
  }
  finished_ = true;
  releaseAll();
  if (result) *result = outcome;
  platform::logInfo("autopilot: {}", outcome.summary());
  platform::device::Services::of(world()).requestQuit();
  return true;
}

void Autopilot::update() {
  scanAge_ -= world().time().unscaledDeltaTime();
  if (!scan_ || scanAge_ <= 0) {
    scan_ = std::make_unique<Scan>(world());
    scanAge_ = kScanSeconds;
  }
  if (finished_ || finishWhenOver()) return;
  if (!input_) input_ = world().findComponent<vehicle::InputManager>();
  SceneObject* car = scan_->car.get();
  if (!car) scan_.reset();  // placed by the spawner: look again next frame
  if (!input_ || !car) return;
  if (pressOkWhenShown() || Constansts::isLevelComplete || Constansts::isLevelFail) {
    releaseAll();
    return;
  }
  auto* body = car->getComponent<platform::physics::Rigidbody>();
  std::optional<Target> target = currentTarget();
  // The controls work from "StartGame" on, when the game interface shows.
  SceneObject* gamePlay = scan_->gamePlay.get();
  if (!gamePlay || !gamePlay->activeInHierarchy() || !target || !body || body->isKinematic) {
    releaseAll();
    return;
  }
  if (!graph_ || graph_->size() == 0) graph_ = std::make_unique<RoadGraph>(world());
  planAge_ += world().time().deltaTime();
  if (target->object != routedFor_ || path_.empty()) plan(*target, *car);
  drive(*target, *car);
}

void Autopilot::plan(const Target& target, SceneObject& car) {
  routedFor_ = target.object;
  planAge_ = 0;
  progress_ = 0;
  path_.clear();
  Vec3 at = flat(car.transform().position());
  Vec3 heading = flat(car.transform().forward()).normalized();
  Vec3 along = target.stopInside ? target.along : Vec3{};
  // Spots are entered going their way; the lane that passes a spot runs the same way.
  std::optional<std::vector<Vec3>> lanes = graph_->route(at, heading, target.point, along);
  if (!lanes && target.stopInside) {
    along = along * -1.0f;
    lanes = graph_->route(at, heading, target.point, along);
  }
  std::vector<Vec3> points;
  if (lanes) points = *lanes;
  if (target.stopInside) points.push_back(target.point - along * kApproach);
  points.push_back(target.point);
  path_ = drivingLine(at, points, kTurnRadius, 1.5f, kRightTurnInset);
  stopInside_ = target.stopInside;
  platform::logInfo("autopilot: {} points to \"{}\"{}", path_.size(), target.object->name(),
                    lanes ? "" : " (no lane leads there: straight)");
}

float Autopilot::gapToTraffic(SceneObject& car) const {
  // Along the way ahead: the first traffic car any part of which (front, middle or back) comes
  // within a car's width of it. Cars in the other lane, or parked beside it, do not count.
  Vec3 at = flat(car.transform().position());
  std::vector<std::pair<float, Vec3>> ahead;  // distance along, point
  float along = 0;
  Vec3 from = at;
  for (size_t i = progress_; i < path_.size() && along < 40; ++i) {
    along += distance(from, path_[i]);
    from = path_[i];
    ahead.push_back({along, from});
  }
  // Past a checkpoint the road goes on: traffic beyond it is as much in the way (the car that
  // speeds up toward the gate meets it just after).
  if (!stopInside_ && along < 40 && !path_.empty()) {
    Vec3 before = path_.size() >= 2 ? path_[path_.size() - 2] : at;
    if (distance(before, path_.back()) > 0.5f)
      ahead.push_back({40.0f, from + (path_.back() - before).normalized() * (40 - along)});
  }
  float gap = 1e9f;
  for (traffic::TrafficVehicleScript* other : active(scan_->traffic)) {
    Vec3 centre = flat(other->transform().position());
    if (distance(centre, at) > 50) continue;
    Vec3 forward = flat(other->transform().forward()).normalized();
    float half = 2.5f;
    for (auto* box : other->object().getComponentsInChildren<platform::physics::BoxCollider>())
      if (!box->isTrigger) half = std::max(half, box->size.z * 0.5f);
    for (Vec3 part : {centre + forward * half, centre, centre - forward * half}) {
      Vec3 prev = at;
      float prevAlong = 0;
      for (auto& [d, p] : ahead) {
        Vec3 seg = p - prev;
        float len = seg.length();
        float t = len > 0.01f ? std::clamp(dot(part - prev, seg) / (len * len), 0.0f, 1.0f) : 0;
        if (distance(prev + seg * t, part) < 2.4f) {
          gap = std::min(gap, prevAlong + t * len - kCarLength / 2 - 2.0f);
          break;
        }
        prev = p;
        prevAlong = d;
      }
    }
  }
  return gap;
}

bool Autopilot::clearBehind(SceneObject& car) const {
  Vec3 at = flat(car.transform().position());
  Vec3 heading = flat(car.transform().forward()).normalized();
  for (traffic::TrafficVehicleScript* other : active(scan_->traffic)) {
    Vec3 d = flat(other->transform().position()) - at;
    float behind = -dot(d, heading);
    if (behind > 0 && behind < 14 && (d + heading * behind).length() < 3) return false;
  }
  return true;
}

bool Autopilot::laneClearBehind(SceneObject& car) const {
  // Pulling out from the kerb (slow, and beside the lane the way follows): wait for a gap in the
  // traffic coming up behind in that lane.
  Vec3 at = flat(car.transform().position());
  Vec3 heading = flat(car.transform().forward()).normalized();
  Vec3 right{heading.z, 0, -heading.x};
  auto* body = car.getComponent<platform::physics::Rigidbody>();
  if (!body || std::abs(dot(body->velocity, heading)) > 4 || path_.empty()) return true;
  float offLane = dot(path_[progress_] - at, right);
  if (offLane > -1.5f) return true;  // on the lane already (or it is to the right)
  for (traffic::TrafficVehicleScript* other : active(scan_->traffic)) {
    Vec3 d = flat(other->transform().position()) - at;
    float behind = -dot(d, heading), side = dot(d, right);
    if (dot(flat(other->transform().forward()), heading) > 0.7f && behind > -8 && behind < 35 && side < -1 &&
        side > -6)
      return false;
  }
  return true;
}

float Autopilot::gapToRedLight(SceneObject& car) const {
  Vec3 nose =
      flat(car.transform().position()) + flat(car.transform().forward()).normalized() * (kCarLength / 2);
  Vec3 heading = flat(car.transform().forward()).normalized();
  float gap = 1e9f;
  for (traffic::TrafficLightScript* light : active(scan_->lights)) {
    if (!light->isRedLight) continue;
    Vec3 facing = flat(light->transform().forward()).normalized();
    if (dot(facing, heading) < 0.7f) continue;
    Vec3 d = flat(light->transform().position()) - nose;
    float ahead = dot(d, heading);
    float side = (d - heading * ahead).length();
    // Past the line (or too close to stop) the way is taken.
    if (ahead > 1 && ahead < 40 && side < 2.5f) gap = std::min(gap, ahead - 1);
  }
  return gap;
}

float Autopilot::allowedSpeed(const Target& target, SceneObject& car) const {
  Vec3 at = flat(car.transform().position());
  float allowed = cruiseSpeed;
  // Bends ahead: each as fast as its radius allows sideways, braking for it in time.
  float travelled = distance(at, path_[progress_]);
  Vec3 previous = flat(car.transform().forward()).normalized();
  float previousLength = travelled;
  for (size_t i = progress_; i + 1 < path_.size() && travelled < 60; ++i) {
    Vec3 seg = path_[i + 1] - path_[i];
    float length = seg.length();
    if (length < 0.01f) continue;
    seg = seg * (1 / length);
    float turn = std::abs(turnAngle(previous, seg)) / 57.2957795f;
    if (turn > 0.02f) {
      float radius = std::max(0.5f * (previousLength + length), 1.0f) / turn;
      allowed = std::min(allowed, within(travelled, std::sqrt(kSideways * radius)));
    }
    previous = seg;
    previousLength = length;
    travelled += length;
  }
  if (target.stopInside) {
    // Stop with the car's centre on the spot's.
    float left = 0;
    Vec3 from = at;
    for (size_t i = progress_; i < path_.size(); ++i) left += distance(from, path_[i]), from = path_[i];
    allowed = std::min(allowed, std::min(within(left - 0.4f), 3.0f + left * 0.4f));
  }
  allowed = std::min(allowed, within(gapToTraffic(car)));
  if (!laneClearBehind(car)) allowed = 0;
  allowed = std::min(allowed, within(gapToRedLight(car)));
  return allowed;
}

void Autopilot::drive(const Target& target, SceneObject& car) {
  float dt = world().time().deltaTime();
  Vec3 at = flat(car.transform().position());
  Vec3 heading = flat(car.transform().forward()).normalized();
  auto* body = car.getComponent<platform::physics::Rigidbody>();
  float speed = dot(body->velocity, heading);

  // Progress: the next point is the first one not yet behind the car.
  while (progress_ + 1 < path_.size()) {
    Vec3 toNext = path_[progress_] - at;
    Vec3 seg = path_[progress_ + 1] - path_[progress_];
    bool behind = dot(toNext, heading) < 1.5f || dot(at - path_[progress_], seg) > 0;
    if (!behind) break;
    ++progress_;
  }
  // Far off the way (pushed, or a wrong entry): a fresh plan now and then.
  if (distance(at, path_[progress_]) > 30 && planAge_ > kReplanSeconds) plan(target, car);

  // Pure pursuit toward a point a speed-dependent distance along the way.
  float look = std::clamp(3.5f + 0.4f * std::abs(speed), 4.0f, 10.0f);
  Vec3 aim = path_.back();
  float walked = 0;
  Vec3 from = at;
  for (size_t i = progress_; i < path_.size(); ++i) {
    float seg = distance(from, path_[i]);
    if (walked + seg >= look) {
      aim = from + (path_[i] - from) * ((look - walked) / seg);
      break;
    }
    walked += seg;
    from = path_[i];
  }
  Vec3 rear = at - heading * (kWheelbase / 2);
  Vec3 toAim = aim - rear;
  float alpha = turnAngle(heading, toAim.normalized()) / 57.2957795f;
  float wheelAngle =
      std::atan2(2 * kWheelbase * std::sin(alpha), std::max(toAim.length(), 1.0f)) * 57.2957795f;
  auto* control = car.getComponent<vehicle::CarControl>();
  float lock = control && control->SteerAngle > 1 ? control->SteerAngle : 35;

  float wanted = allowedSpeed(target, car);
  wanted_ = wanted;
  reportFor_ -= dt;
  if (reportFor_ <= 0) {
    reportFor_ = kReportSeconds;
    platform::logInfo(
        "autopilot: at ({:.0f}, {:.0f}) heading {:.0f}, {:.1f} m/s (wants {:.1f}), {:.0f} m to \"{}\"", at.x,
        at.z, car.transform().eulerAngles().y, speed, wanted, distance(at, target.point),
        target.object->name());
  }
  // Stuck against something (a kerb post, a car that stopped across the way): back off a bit.
  if (reverseFor_ > 0) {
    reverseFor_ -= dt;
    if (reverseFor_ <= 0) path_.clear();  // a fresh way from where it stands
    steer(-std::clamp(wheelAngle / lock, -1.0f, 1.0f));
    if (accel_) input_->AcceleratorUp(nullptr), accel_ = false;
    if (handbrake_) input_->HandbrakeUp(), handbrake_ = false;
    // A walking pace backwards: whatever comes up behind has time to stop.
    bool reverse = speed > -kBackingSpeed;
    if (reverse != brake_)
      (reverse ? input_->ReverseDown(nullptr) : input_->ReverseUp(nullptr)), brake_ = reverse;
    return;
  }
  // Not moving though the way is free (a kerb, a post), or held a long time with no red light
  // to explain it (a car stopped across the way): back off a little and find the way again.
  bool still = std::abs(speed) < 0.3f;
  blockedFor_ = still && wanted > 1.5f ? blockedFor_ + dt : 0;
  // A red light ahead explains the wait, the queue before it too.
  heldFor_ = still && gapToRedLight(car) > kQueueToLight ? heldFor_ + dt : 0;
  if ((blockedFor_ > 5 || heldFor_ > 25) && clearBehind(car)) {
    platform::logInfo("autopilot: stuck; backing off");
    blockedFor_ = heldFor_ = 0;
    reverseFor_ = 2.0f;
    return;
  }
  steer(std::clamp(wheelAngle / lock, -1.0f, 1.0f));
  pedals(wanted, speed);
}

void Autopilot::steer(float wanted) {
  // The steering buttons ramp the wheel: hold the side it must move to, let go to centre.
  float now = input_->steerValue;
  // Held, the wheel moves 0.055 a frame; let go, it drops 0.1 toward the centre: holding until
  // just past the wanted lock keeps it there on average.
  bool wantRight = wanted > 0.02f && now < wanted + 0.02f;
  bool wantLeft = wanted < -0.02f && now > wanted - 0.02f;
  if (wantRight != right_)
    (wantRight ? input_->SteerRightDown() : input_->SteerRightUp()), right_ = wantRight;
  if (wantLeft != left_) (wantLeft ? input_->SteerLeftDown() : input_->SteerLeftUp()), left_ = wantLeft;
}

void Autopilot::pedals(float wantedSpeed, float speed) {
  bool stopHere = wantedSpeed < 0.3f && speed < 0.8f;
  bool accelerate = !stopHere && speed < wantedSpeed - 0.3f;
  bool slowDown = !stopHere && speed > wantedSpeed + 0.4f && speed > 0.5f;
  if (accelerate != accel_)
    (accelerate ? input_->AcceleratorDown(nullptr) : input_->AcceleratorUp(nullptr)), accel_ = accelerate;
  if (slowDown != brake_)
    (slowDown ? input_->ReverseDown(nullptr) : input_->ReverseUp(nullptr)), brake_ = slowDown;
  bool handbrake = stopHere;
  if (handbrake != handbrake_)
    (handbrake ? input_->HandbrakeDown() : input_->HandbrakeUp()), handbrake_ = handbrake;
}

void Autopilot::releaseAll() {
  if (!input_) return;
  if (accel_) input_->AcceleratorUp(nullptr);
  if (brake_) input_->ReverseUp(nullptr);
  if (left_) input_->SteerLeftUp();
  if (right_) input_->SteerRightUp();
  if (handbrake_) input_->HandbrakeUp();
  accel_ = brake_ = left_ = right_ = handbrake_ = false;
}

}  // namespace game::autoplay
