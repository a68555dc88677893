/*
 * Reads a stored number, forces it into a valid range and, for cars and layouts, uses it as a list
 * position. The fallback goes only to the caller: the settings are not rewritten, so a bad value
 * warns again at the next read.
 */
#include "game/state/StoredChoice.h"

#include "game/state/Keys.h"
#include "platform/core/Log.h"

namespace game::state {

namespace {

// The stored value under `key` when it lies in first … last, else `first` with a warning.
int storedInRange(platform::settings::Settings& s, std::string_view key, int first, int last,
                  std::string_view what, std::string_view who) {
  // The default is `first` itself, so a missing key passes the check without a warning.
  const int value = Prefs::get(s, key, first);
  if (value >= first && value <= last) return value;
  platform::logWarning("{}: stored \"{}\" is {}, not a {} from {} to {}; using the first", who, key, value,
                       what, first, last);
  return first;
}

}  // namespace

int storedControls(platform::settings::Settings& s, std::string_view who) {
  return storedInRange(s, Keys::Controls, 1, kControlLayouts, "control layout", who);
}

platform::SceneObject* storedLayout(platform::settings::Settings& s,
                                    const std::vector<platform::ObjectRef>& layouts, std::string_view who) {
  const int layout = storedControls(s, who);
  // The range check knows kControlLayouts, not this list: a stored 2 with one entry would
  // otherwise read index 1.
  if (layout > static_cast<int>(layouts.size())) {
    platform::logWarning("{}: no control layout {} to show (the scene has {})", who, layout, layouts.size());
    return nullptr;
  }
  return layouts[static_cast<size_t>(layout - 1)].get();
}

platform::SceneObject* storedCar(platform::settings::Settings& s,
                                 const std::vector<platform::ObjectRef>& cars, std::string_view who) {
  // Must come first: an empty list would give the range 0 to -1, and the fallback 0 would index
  // nothing.
  if (cars.empty()) {
    platform::logWarning("{}: no car to show", who);
    return nullptr;
  }
  const int car = storedInRange(s, Keys::SelectedCar, 0, static_cast<int>(cars.size()) - 1, "car", who);
  return cars[static_cast<size_t>(car)].get();
}

}  // namespace game::state
