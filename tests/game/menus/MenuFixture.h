#pragma once
// A world for the menu screens: scenes built by code (each screen's test adds its own), the
// real "Prefabs/AdsManager" and "Prefabs/Music" templates on networks that answer at once, the
// trace recorded (usage events, ads) and the links logged instead of opened.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsFixture.h"
#include "game/state/Constansts.h"
#include "game/state/Keys.h"
#include "platform/ads/AdNetworks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/LoggedLinks.h"
#include "platform/device/Services.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneFiles.h"
#include "support/FixtureScenes.h"

namespace menus_test {

namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;
using game::state::Constansts;

constexpr float kFrame = 1.0f / 60;

class MenuWorld {
 public:
  MenuWorld() : files(LIMO_ASSET_DIR) {
    world.setTraceSink(&trace);
    world.setSceneLoader(&scenes);
    platform::ads::SimulationSettings& s = platform::ads::AdNetworks::of(world).simulation().settings();
    s.initSeconds = 0;
    s.loadSeconds = 0;
    s.showSeconds = 0;
    for (const char* t : {"Prefabs/AdsManager", "Prefabs/Music"})
      scenes.templates[t] = [this, t](platform::World& w,
                                      platform::Transform* parent) -> platform::SceneObject& {
        return files.instantiate(w, t, parent);
      };
    for (const char* marker :
         {"LoadingScene", "Garage", "ModeSelection", "LevelSelection", "MainMenu", "Level", "FreeMode"})
      markers.push_back(marker);
    auto ownLinks = std::make_unique<platform::device::LoggedLinks>(world);
    links = ownLinks.get();
    platform::device::Services::of(world).setLinks(std::move(ownLinks));
  }
  MenuWorld(const MenuWorld&) = delete;
  MenuWorld& operator=(const MenuWorld&) = delete;

  /// Registers every marker scene (an empty object named after it) that no test scene took.
  void addMarkers() {
    for (const std::string& m : markers) {
      bool taken = false;
      for (const std::string& n : scenes.sceneNames()) taken = taken || n == m;
      if (!taken) scenes.add(m, [m](platform::World& w) { w.createObject(m + "Marker"); });
    }
  }
  void run(float seconds) {
    int n = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  /// Loads `scene` at once and runs one frame (its components start).
  void open(const std::string& scene) {
    ASSERT_TRUE(world.loadSceneNow(scene));
    world.frame(kFrame);
  }
  void tap(const std::string& key) {
    world.input().scripted().pressKey(key);
    world.frame(kFrame);
    world.input().scripted().releaseKey(key);
    world.frame(kFrame);
  }
  /// Texts of the usage events so far.
  std::vector<std::string> usage() const {
    std::vector<std::string> out;
    for (const auto& e : trace.of("usage")) out.push_back(e.get("text"));
    return out;
  }
  bool usageSeen(const std::string& text) const {
    for (const std::string& u : usage())
      if (u == text) return true;
    return false;
  }
  int simCount(std::string_view what) {
    return platform::ads::AdNetworks::of(world).simulation().count(what);
  }
  int setting(std::string_view key, int fallback = -99) {
    return Prefs::get(world.settings(), key, fallback);
  }
  /// A silent-by-default click sound on an object of its own.
  platform::audio::AudioSource& makeClick(const std::string& name = "ButtonSound") {
    auto& s = world.createObject(name).addComponent<platform::audio::AudioSource>();
    s.clip = {"Click"};
    s.playOnAwake = false;
    return s;
  }

  platform::World world;
  ads_test::TraceRecorder trace;
  testing_support::FixtureScenes scenes;
  platform::scene::SceneFiles files;
  platform::device::LoggedLinks* links = nullptr;
  std::vector<std::string> markers;
};

/// Quiet logs and a fresh game state around each test.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setLogToStderr(false);
    Constansts::resetForTests();
  }
  void TearDown() override {
    Constansts::resetForTests();
    platform::setLogToStderr(true);
  }
};

}  // namespace menus_test
