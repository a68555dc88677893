#pragma once
// What the level's tests share: a fresh game state and quiet logs per test, frames by the
// second, a wait for a condition that reports when it came true, the messages by name a world
// sent (from its trace), and the shipped level scene.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "game/state/Constansts.h"
#include "game/state/Constants.h"
#include "game/state/Keys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/settings/Settings.h"
#include "tests/game/ads/AdsFixture.h"

namespace level_test {

inline constexpr float kFrame = 1.0f / 60;

/// Runs `seconds` of frames at 60 a second.
inline void run(platform::World& w, float seconds) {
  for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) w.frame(kFrame);
}

/// Runs frames until `done` holds (at most `limit` seconds); the game time it took, or -1.
inline float timeUntil(platform::World& w, const std::function<bool()>& done, float limit = 30) {
  double begin = w.time().timePrecise();
  for (int i = 0, n = static_cast<int>(limit * 60); i < n; ++i) {
    w.frame(kFrame);
    if (done()) return static_cast<float>(w.time().timePrecise() - begin);
  }
  return -1;
}

/// Messages by name with operation `op` sent in `trace` (to objects named `object`, if given).
inline int messages(const ads_test::TraceRecorder& trace, std::string_view op, std::string_view object = {}) {
  int n = 0;
  for (const auto& e : trace.of("message")) {
    if (e.get("op") != op) continue;
    std::string path = e.get("object");
    if (!object.empty() && path.substr(path.rfind('/') + 1) != object) continue;
    ++n;
  }
  return n;
}

/// Usage events logged in `trace`, oldest first.
inline std::vector<std::string> usage(const ads_test::TraceRecorder& trace) {
  std::vector<std::string> out;
  for (const auto& e : trace.of("usage")) out.push_back(e.get("text"));
  return out;
}

/// Quiet logs and a fresh game state for each test.
class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setLogToStderr(false);
    game::state::Constansts::resetForTests();
    game::state::Constants::resetForTests();
  }
  void TearDown() override {
    game::state::Constansts::resetForTests();
    game::state::Constants::resetForTests();
    platform::setLogToStderr(true);
  }
};

/// The game's own "Level" scene, loaded as level `level` (objects looked up by path; a missing
/// one fails the test and reads as a stand-in).
class ShippedLevel : public LevelTest {
 protected:
  platform::World world;
  platform::scene::SceneFiles files{LIMO_ASSET_DIR};

  /// Loads the scene with `levelNum` = `level`, as the loading screen would; false on failure.
  /// The player has read the controls card that opens before the first level, unless
  /// `cardSeen` is false.
  bool loadLevel(int level, bool cardSeen = true) {
    world.setSceneLoader(&files);
    game::state::Constansts::levelNum = level;
    if (cardSeen) world.settings().setInt(game::state::Keys::ControlsCardSeen, 1);
    return world.loadSceneNow("Level");
  }
  platform::SceneObject& at(const std::string& path) {
    platform::SceneObject* o = world.findByPath(path);
    EXPECT_TRUE(o) << path;
    return o ? *o : world.createObject("missing " + path);
  }
  bool active(const std::string& path) {
    platform::SceneObject* o = world.findByPath(path);
    return o && o->activeInHierarchy();
  }
};

}  // namespace level_test
