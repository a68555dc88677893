/*
 * Converts between slots and script names through one table; parsing needs an exact,
 * case-sensitive match.
 */
#include "platform/ads/AdSlot.h"

#include <array>

namespace platform::ads {

namespace {
// Indexed by the enumerator's value, in both directions, so the order must follow AdSlot exactly.
constexpr std::array<std::string_view, kAdSlotCount> kNames = {
    "AdMob.banner",          "AdMob.interstitial", "AdMob.rewarded", "AdMob.native",
    "AppLovin.interstitial", "AppLovin.rewarded",  "VideoAds.video"};
}

std::string_view adSlotName(AdSlot slot) { return kNames[static_cast<size_t>(slot)]; }

std::optional<AdSlot> parseAdSlot(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<AdSlot>(i);
  return std::nullopt;
}

}  // namespace platform::ads
