/*
 * Points an interface picture from the car to the current route target and writes the distance
 * below it. start fills targets_ from the level content, and update then asks it for a target in
 * each frame, hiding the pointer when there is none. Without content targets_ stays empty, so the
 * pointer stays hidden.
 */
#include "game/level/RouteArrowScript.h"

#include <cmath>
#include <string>

#include "game/level/LevelLookups.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace game::level {

namespace {
constexpr float kDegreesPerRadian = 57.2957795f;
}

void RouteArrowScript::start() {
  if (platform::SceneObject* c = content.get()) {
    targets_.gather(*c);
  } else {
    platform::logWarning("RouteArrowScript on \"{}\": no level content to find the route in",
                         object().path());
  }
}

// Height is ignored, and only the ratio of the two sums matters, so the heading need not have unit
// length. A car at the origin heading along +z with a target at x 10, z 10 gets cross 10 and along
// 10, which is 45 degrees.
float RouteArrowScript::bearing(platform::Vec3 car, platform::Vec3 forward, platform::Vec3 target) {
  const float dx = target.x - car.x, dz = target.z - car.z;
  // Seen from above with +z ahead and +x to the right, a turn toward +x is clockwise.
  const float cross = forward.z * dx - forward.x * dz;
  const float along = forward.x * dx + forward.z * dz;
  return std::atan2(cross, along) * kDegreesPerRadian;
}

int RouteArrowScript::shownMetres(float metres) {
  const int m = static_cast<int>(std::lround(metres));
  // 84.6 shows as 85, 104 as 100 and 105 as 110.
  return m < 100 ? m : static_cast<int>(std::lround(metres / 10)) * 10;
}

void RouteArrowScript::update() {
  platform::SceneObject* target = targets_.current();
  platform::SceneObject* car = playerCar(world());
  platform::SceneObject* filling = ring.get();
  // A missing ring counts as not filling.
  const bool shown = target && car && !(filling && filling->activeInHierarchy());
  platform::SceneObject* group = pointer.get();
  if (group && group->activeSelf() != shown) group->setActive(shown);
  // Past this point both target and car are known to exist, so they are used unchecked.
  if (!shown) return;

  const platform::Vec3 from = car->transform().position(), to = target->transform().position();
  if (platform::SceneObject* a = arrow.get()) {
    // The interface turns counter-clockwise for a positive angle about z.
    a->transform().setLocalEulerAngles({0, 0, -bearing(from, car->transform().forward(), to)});
  }
  if (platform::ui::Text* label = distanceText.get()) {
    const int metres = shownMetres(std::hypot(to.x - from.x, to.z - from.z));
    // The text is rebuilt only when the shown number changes. shownMetres_ starts at -1, which no
    // distance gives, so the first one is written.
    if (metres != shownMetres_) {
      shownMetres_ = metres;
      label->text = std::to_string(metres) + " m";
    }
  }
}

LIMO_COMPONENT(RouteArrowScript) {
  type.field("content", &RouteArrowScript::content)
      .field("pointer", &RouteArrowScript::pointer)
      .field("arrow", &RouteArrowScript::arrow)
      .field("distanceText", &RouteArrowScript::distanceText)
      .field("ring", &RouteArrowScript::ring);
}

}  // namespace game::level
