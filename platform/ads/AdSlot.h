#pragma once
// The kinds of ad load the simulated networks tell apart, each with its own scripted
// outcomes. Written in scripts as "network.kind": "AdMob.banner", "AppLovin.rewarded", ...

#include <optional>
#include <string_view>

namespace platform::ads {

enum class AdSlot {
  Banner,                 ///< "AdMob.banner"
  Interstitial,           ///< "AdMob.interstitial"
  Rewarded,               ///< "AdMob.rewarded"
  Native,                 ///< "AdMob.native"
  MediationInterstitial,  ///< "AppLovin.interstitial"
  MediationRewarded,      ///< "AppLovin.rewarded"
  Video,                  ///< "VideoAds.video"
};

/// Number of slots.
inline constexpr int kAdSlotCount = 7;

/// The slot's script name ("AdMob.banner").
std::string_view adSlotName(AdSlot slot);
/// The slot of a script name; none for any other text.
std::optional<AdSlot> parseAdSlot(std::string_view name);

}  // namespace platform::ads
