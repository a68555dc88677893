#include "game/vehicle/WheelSkidmarks.h"

#include <cmath>
#include <memory>
#include <typeinfo>

#include "game/vehicle/CarControl.h"
#include "game/vehicle/InputManager.h"
#include "game/vehicle/Skidmarks.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace game::vehicle {

namespace {

// Every wheel of a car looks for the mesh on its own, so a scene without one (the garage has
// none on purpose) would say so once per wheel. One line per scene says it all: the next
// scene load clears the note.
class MissingSkidmarksNote : public platform::WorldSystem {
 public:
  explicit MissingSkidmarksNote(platform::World& world) {
    world.onSceneLoaded({}, [this] { said_ = false; });
  }
  static MissingSkidmarksNote& of(platform::World& world) {
    platform::WorldSystem& s = world.ownedSystem(
        typeid(MissingSkidmarksNote), [&world] { return std::make_unique<MissingSkidmarksNote>(world); });
    return static_cast<MissingSkidmarksNote&>(s);
  }
  void say() {
    if (said_) return;
    said_ = true;
    platform::logInfo("No skidmarks object found. Skidmarks will not be drawn");
  }

 private:
  bool said_ = false;
};

}  // namespace

void WheelSkidmarks::awake() {
  if (platform::SceneObject* o = world().find("InputManager")) inputManager = o->getComponent<InputManager>();
}

void WheelSkidmarks::start() {
  wheel_col = getComponent<platform::physics::WheelCollider>();
  if (CarControl* car = carControl.get()) _rigidBody = car->getComponent<platform::physics::Rigidbody>();
  skidmarks = world().findComponent<Skidmarks>();
  if (!skidmarks) MissingSkidmarksNote::of(world()).say();
}

void WheelSkidmarks::fixedUpdate() {
  platform::physics::WheelCollider* wheel = wheel_col.get();
  CarControl* car = carControl.get();
  if (!wheel || !car) return;
  platform::physics::WheelHit hit;
  if (!wheel->getGroundHit(hit)) {
    // In the air there is no ground to mark: a mark would land at the world origin.
    lastSkidmark = -1;
    return;
  }
  InputManager* input = inputManager.get();
  if (input && input->IsHandBrakePressed() && car->Speed > car->skidAtSpeed) AddSkidMark(hit, 9);
  float slip = std::fabs(hit.sidewaysSlip);
  if (slip > startSlipValue) {
    AddSkidMark(hit, slip * 10);
  } else {
    lastSkidmark = -1;
  }
}

void WheelSkidmarks::AddSkidMark(const platform::physics::WheelHit& hit, float wheelSlipAmount) {
  Skidmarks* marks = skidmarks.get();
  platform::physics::Rigidbody* body = _rigidBody.get();
  if (!marks || !body) return;
  // Placed two steps ahead of the contact along the car's motion.
  float dt = platform::Time::fixedDeltaTime();
  lastSkidmark = marks->AddSkidMark(hit.point + body->velocity * (2 * dt), hit.normal,
                                    wheelSlipAmount / 35.0f, lastSkidmark);
}

LIMO_COMPONENT(WheelSkidmarks) {
  type.field("carControl", &WheelSkidmarks::carControl)
      .field("startSlipValue", &WheelSkidmarks::startSlipValue);
}

}  // namespace game::vehicle
