#pragma once
// An "AdsManager" object built as the template builds it, on simulated networks whose
// starts, loads and shows take no time (each still arrives at the end of a later frame),
// with the world's trace recorded and rewarded answers counted.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ads/AdMobScript.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppLovinScript.h"
#include "game/ads/NativeAdScript.h"
#include "game/ads/VideoAdsScript.h"
#include "game/device/ShowToast.h"
#include "game/state/Constansts.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"

namespace ads_test {

/// Keeps every traced event: type and fields.
class TraceRecorder : public platform::TraceSink {
 public:
  struct Event {
    std::string type;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string get(std::string_view name) const {
      for (const auto& [k, v] : fields)
        if (k == name) return v;
      return {};
    }
  };
  void event(std::string_view type, const std::vector<std::pair<std::string, std::string>>& fields) override {
    events.push_back({std::string(type), fields});
  }
  /// Events of `type`, oldest first.
  std::vector<Event> of(std::string_view type) const {
    std::vector<Event> out;
    for (const Event& e : events)
      if (e.type == type) out.push_back(e);
    return out;
  }
  /// "network kind outcome" of each "ad" event, oldest first.
  std::vector<std::string> ads() const {
    std::vector<std::string> out;
    for (const Event& e : of("ad"))
      out.push_back(e.get("network") + " " + e.get("kind") + " " + e.get("outcome"));
    return out;
  }
  std::vector<Event> events;
};

/// A world with the "AdsManager" object built as the template builds it, ids set.
class AdsRig {
 public:
  AdsRig() {
    world.setTraceSink(&trace);
    platform::ads::SimulationSettings& s = sim().settings();
    s.initSeconds = 0;
    s.loadSeconds = 0;
    s.showSeconds = 0;
    platform::SceneObject& o = world.createObject("AdsManager");
    o.setSurvivesLoads(true);
    admob = &o.addComponent<game::ads::AdMobScript>();
    admob->appID = "app";
    admob->bannerID = "banner";
    admob->interID = "inter";
    admob->nativeAdID = "native";
    admob->videoID = "rewarded";
    admob->testDeviceIds = {"00112233445566778899AABBCCDDEEFF", "FFEEDDCCBBAA99887766554433221100"};
    native = &o.addComponent<game::ads::NativeAdScript>();
    appLovin = &o.addComponent<game::ads::AppLovinScript>();
    appLovin->SdkKey = "key";
    appLovin->InterstitialAdUnitId = "m-inter";
    appLovin->RewardedAdUnitId = "m-rewarded";
    video = &o.addComponent<game::ads::VideoAdsScript>();
    video->androidGameId = "game";
    video->zoneId = "rewardedVideo";
    toast = &o.addComponent<game::device::ShowToast>();
    // Last, so that it finds the wrappers when it wakes.
    manager = &o.addComponent<game::ads::AdsManager>();
    ads = &o;
  }
  AdsRig(const AdsRig&) = delete;
  AdsRig& operator=(const AdsRig&) = delete;

  platform::ads::Simulation& sim() { return platform::ads::AdNetworks::of(world).simulation(); }
  /// Appends `n` copies of `outcome` to the loads of `slot`.
  void script(platform::ads::AdSlot slot, int n, const platform::ads::LoadOutcome& outcome) {
    sim().scriptLoads(slot, std::vector<platform::ads::LoadOutcome>(static_cast<size_t>(n), outcome));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(1.0f / 60);
  }
  /// Frames until every network has started and its first loads have ended.
  void settle() { frames(8); }
  /// Calls made on the simulated networks since `mark` (an index into sim().calls()).
  std::vector<std::string> callsSince(size_t mark) {
    std::vector<std::string> out;
    for (size_t i = mark; i < sim().calls().size(); ++i) out.push_back(sim().calls()[i].what);
    return out;
  }

  platform::World world;
  TraceRecorder trace;
  platform::SceneObject* ads = nullptr;
  game::ads::AdsManager* manager = nullptr;
  game::ads::AdMobScript* admob = nullptr;
  game::ads::NativeAdScript* native = nullptr;
  game::ads::AppLovinScript* appLovin = nullptr;
  game::ads::VideoAdsScript* video = nullptr;
  game::device::ShowToast* toast = nullptr;
};

/// A stored operation that counts its runs in `runs`.
inline game::ads::StoredOperation counting(int& runs) {
  return game::ads::StoredOperation([&runs] { ++runs; });
}

/// Quiet logs, a fresh game state and landscape for each test.
class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setLogToStderr(false);
    game::state::Constansts::resetForTests();
    platform::device::setOrientation(platform::device::Orientation::LandscapeLeft);
  }
  void TearDown() override {
    game::state::Constansts::resetForTests();
    platform::device::setOrientation(platform::device::Orientation::LandscapeLeft);
    platform::setLogToStderr(true);
  }
};

}  // namespace ads_test
