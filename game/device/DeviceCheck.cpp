/*
 * Works out a screen's diagonal from its pixels and density and tells tablets by size and shape;
 * the overloads taking a world read its display first.
 */
#include "game/device/DeviceCheck.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/device/Services.h"

namespace game::device {

float DeviceCheck::DeviceDiagonalSizeInInches(int widthPixels, int heightPixels, float dpi) {
  // Written this way round, the test also catches NaN. The 0 returned makes isTable false.
  if (!(dpi > 0)) return 0;
  float width = static_cast<float>(widthPixels) / dpi;
  float height = static_cast<float>(heightPixels) / dpi;
  return std::sqrt(width * width + height * height);
}

float DeviceCheck::DeviceDiagonalSizeInInches(platform::World& world) {
  const platform::device::Display& d = platform::device::Services::of(world).display();
  return DeviceDiagonalSizeInInches(d.widthPixels, d.heightPixels, d.dpi);
}

bool DeviceCheck::isTable(int widthPixels, int heightPixels, float dpi) {
  int longer = std::max(widthPixels, heightPixels);
  int shorter = std::min(widthPixels, heightPixels);
  // Guards the division below.
  if (shorter <= 0) return false;
  // Whole-number division: 1920 x 1080 gives 1 and can pass, 2400 x 1080 gives 2 and cannot.
  int ratio = longer / shorter;
  return DeviceDiagonalSizeInInches(widthPixels, heightPixels, dpi) > 6.5f && ratio < 2;
}

bool DeviceCheck::isTable(platform::World& world) {
  const platform::device::Display& d = platform::device::Services::of(world).display();
  return isTable(d.widthPixels, d.heightPixels, d.dpi);
}

LIMO_COMPONENT(DeviceCheck) {}

}  // namespace game::device
