/*
 * Polls the shared objective text, the car's body and its crash count each frame and turns them
 * into three texts. start() finds the car's components once by tag; update() compares each value
 * with the one last shown. A readout whose text is not set is skipped, and a missing car reads as
 * speed 0 and no hits.
 */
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
    // The second test catches a line that holds text while the objective is empty, such as a
    // placeholder on the first frame, when both strings compare equal.
    if (shownObjective_ != state::Constansts::levelObj || line->text.empty() != shownObjective_.empty()) {
      shownObjective_ = state::Constansts::levelObj;
      line->text = wrapped(shownObjective_, wrapAt);
    }
    platform::SceneObject* filling = ring.get();
    const bool shown = !line->text.empty() && !(filling && filling->activeInHierarchy());
    line->object().setActive(shown);
    if (platform::SceneObject* panel = objectivePanel.get()) panel->setActive(shown);
  }
  if (platform::ui::Text* speed = speedText.get()) {
    float kmh = 0;
    // Metres per second to km/h: 11.7 becomes 42.12 and shows as 42.
    if (platform::physics::Rigidbody* b = body_.get()) kmh = b->velocity.length() * 3.6f;
    int shown = static_cast<int>(std::lround(kmh));
    // The last value starts at -1, so even a standing car writes its 0 on the first update.
    if (shown != shownKmh_) {
      shownKmh_ = shown;
      speed->text = std::to_string(shown) + " km/h";
    }
  }
  if (platform::ui::Text* hits = hitsText.get()) {
    int n = 0;
    // Capped for display: a fourth crash, possible after carrying on, still reads "HITS 3/3".
    if (CarCollisionDetectionScript* c = crashes_.get())
      n = c->hitCount < kCrashesToFail ? c->hitCount : kCrashesToFail;
    if (n != shownHits_) {
      shownHits_ = n;
      hits->text = "HITS " + std::to_string(n) + "/" + std::to_string(kCrashesToFail);
    }
  }
}

std::string DrivingReadouts::wrapped(const std::string& text, int width) {
  if (width <= 0) return text;
  std::string out, line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    at = end + 1;
    // Two spaces in a row give an empty word, so runs of spaces shrink to one.
    if (word.empty()) continue;
    // The 1 is the joining space. At width 10, "Park in the spot" breaks before "the" (7 + 1 + 3 =
    // 11), giving "Park in" and "the spot".
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return out + line;
}

LIMO_COMPONENT(DrivingReadouts) {
  type.field("objectiveText", &DrivingReadouts::objectiveText)
      .field("speedText", &DrivingReadouts::speedText)
      .field("hitsText", &DrivingReadouts::hitsText)
      .field("objectivePanel", &DrivingReadouts::objectivePanel)
      .field("ring", &DrivingReadouts::ring)
      .field("wrapAt", &DrivingReadouts::wrapAt);
}

}  // namespace game::level
