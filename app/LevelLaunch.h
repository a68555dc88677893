#pragma once
// `limo --level N [--autoplay]`: a level opened as if chosen in level selection, with the
// process-wide objects the main menu would have made, through the loading screen; and the
// autopilot that drives it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/autoplay/AutoplayResult.h"

namespace platform {
class World;
}

namespace app {

/// Number of levels the "Level" scene holds (the children of its level manager), or nullopt
/// with the reason in `why` when the scene file cannot tell.
std::optional<int> levelsInScene(const std::filesystem::path& assetsDir, std::string& why);

class LevelLaunch {
 public:
  /// Opens level `level`; with `autoplay`, the autopilot drives it and writes `result()`.
  LevelLaunch(int level, bool autoplay);

  /// The world's set-up: the ads manager, the music, the level number and the scene to load
  /// after the loading screen; the autopilot joins every load of "Level".
  void setUp(platform::World& world);
  /// How the autopilot's level ended (Running when it did not end).
  const game::autoplay::AutoplayResult& result() const { return *result_; }

 private:
  int level_;
  bool autoplay_;
  std::shared_ptr<game::autoplay::AutoplayResult> result_;
};

}  // namespace app
