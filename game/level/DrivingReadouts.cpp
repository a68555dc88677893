#include "game/level/DrivingReadouts.h"

#include <cmath>
#include <string>

#include "game/level/CarCollisionDetectionScript.h"
#include "game/state/Constansts.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace game::level {

namespace {
constexpr int kCrashesToFail = 3;
}

void DrivingReadouts::start() {
  // The car chosen for the level is awake by now (the level manager woke it).
  if (platform::SceneObject* car = world().findWithTag("Car")) {
    body_ = car->getComponent<platform::physics::Rigidbody>();
    crashes_ = car->getComponent<CarCollisionDetectionScript>();
  }
}

void DrivingReadouts::update() {
  // Texts are rewritten only when what they show changes, not every frame.
  if (platform::ui::Text* line = objectiveText.get()) {
    if (line->text != state::Constansts::levelObj) line->text = state::Constansts::levelObj;
    platform::SceneObject* filling = ring.get();
    line->object().setActive(!line->text.empty() && !(filling && filling->activeInHierarchy()));
  }
  if (platform::ui::Text* speed = speedText.get()) {
    float kmh = 0;
    if (platform::physics::Rigidbody* b = body_.get()) kmh = b->velocity.length() * 3.6f;
    int shown = static_cast<int>(std::lround(kmh));
    if (shown != shownKmh_) {
      shownKmh_ = shown;
      speed->text = std::to_string(shown) + " km/h";
    }
  }
  if (platform::ui::Text* hits = hitsText.get()) {
    int n = 0;
    if (CarCollisionDetectionScript* c = crashes_.get())
      n = c->hitCount < kCrashesToFail ? c->hitCount : kCrashesToFail;
    if (n != shownHits_) {
      shownHits_ = n;
      hits->text = "HITS " + std::to_string(n) + "/" + std::to_string(kCrashesToFail);
    }
  }
}

LIMO_COMPONENT(DrivingReadouts) {
  type.field("objectiveText", &DrivingReadouts::objectiveText)
      .field("speedText", &DrivingReadouts::speedText)
      .field("hitsText", &DrivingReadouts::hitsText)
      .field("ring", &DrivingReadouts::ring);
}

}  // namespace game::level
