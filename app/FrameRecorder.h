#pragma once
// `limo --record-frames`: the frame capture tool of each scene the run opens (the level, free
// ride) records continuously, about 24 pictures a second of game time, into a folder of the
// run's own under the data folder, <data>/frames/<date>-<time>/, from Video0.png on and
// numbered on across scene loads. Each run starts a new folder, so an earlier recording is
// never overwritten or mixed in and nothing is deleted. The recording ends with the run, or
// at the first picture that cannot be written (one error line).

#include <filesystem>
#include <memory>
#include <string>

namespace platform {
class World;
}
namespace game::device {
struct FrameRecording;
}

namespace app {

class FrameRecorder {
 public:
  /// Makes the run's folder under `dataDir`; null, with the reason in `why`, when it cannot.
  static std::unique_ptr<FrameRecorder> start(const std::filesystem::path& dataDir, std::string& why);

  /// The world's set-up: after every scene load, the scene's capture tool records.
  void setUp(platform::World& world);
  /// The folder of the pictures.
  const std::filesystem::path& folder() const;
  /// Pictures written so far.
  int pictures() const;
  /// What the run left, for the end of the run (an empty folder is removed first).
  std::string finish();

 private:
  explicit FrameRecorder(std::shared_ptr<game::device::FrameRecording> recording);

  std::shared_ptr<game::device::FrameRecording> recording_;
  bool toolSeen_ = false;
};

}  // namespace app
