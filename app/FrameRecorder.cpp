/*
 * Gives a run its own picture folder and has the capture tool of each loaded scene write into it.
 * One FrameRecording, holding the folder and the picture count, is shared by the recorder and the
 * tools, which is how the numbering carries on from scene to scene. Call start first, setUp before
 * scenes load, and finish once the run is over.
 */
#include "app/FrameRecorder.h"

#include <fmt/format.h>

#include <ctime>
#include <system_error>

#include "game/device/MovieCaptureScript.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace app {

namespace fs = std::filesystem;

std::unique_ptr<FrameRecorder> FrameRecorder::start(const fs::path& dataDir, std::string& why) {
  fs::path parent = dataDir / "frames";
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) {
    why = fmt::format("cannot make {}: {}", parent.string(), ec.message());
    return nullptr;
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // Two runs in the same second get folders of their own too.
  for (int n = 1; n < 1000; ++n) {
    fs::path folder = parent / (n == 1 ? std::string(stamp) : fmt::format("{}-{}", stamp, n));
    // For a folder that already exists this returns false without an error, and the loop tries the
    // next name: 20240101-120000, then 20240101-120000-2. A real error ends the search.
    if (fs::create_directory(folder, ec)) {
      auto recording = std::make_shared<game::device::FrameRecording>();
      recording->folder = folder;
      // The constructor is private, so std::make_unique cannot reach it.
      return std::unique_ptr<FrameRecorder>(new FrameRecorder(std::move(recording)));
    }
    if (ec) {
      why = fmt::format("cannot make {}: {}", folder.string(), ec.message());
      return nullptr;
    }
  }
  why = fmt::format("every folder name for {} is taken in {}", stamp, parent.string());
  return nullptr;
}

FrameRecorder::FrameRecorder(std::shared_ptr<game::device::FrameRecording> recording)
    : recording_(std::move(recording)) {}

const fs::path& FrameRecorder::folder() const { return recording_->folder; }

int FrameRecorder::pictures() const { return recording_->pictures; }

void FrameRecorder::setUp(platform::World& world) {
  platform::logInfo("record-frames: recording into {}", recording_->folder.string());
  // The callback keeps a plain pointer to this recorder, which must therefore outlive the world's
  // scene loads.
  world.onSceneLoaded({}, [this, &world] {
    auto* tool = world.findComponent<game::device::MovieCaptureScript>();
    if (!tool) return;  // the loading screen, the menus
    toolSeen_ = true;
    tool->recording = recording_;
    tool->takeShots = true;
  });
}

std::string FrameRecorder::finish() {
  int n = recording_->pictures;
  if (n == 0) {
    std::error_code ec;
    // The error code is ignored, so a folder that cannot be removed does not change the report.
    fs::remove(recording_->folder, ec);  // only when empty: a folder this run made and never used
    if (!toolSeen_)
      return "record-frames: nothing recorded: no scene of this run has the frame capture tool (the level "
             "and free ride have it)";
    return fmt::format("record-frames: nothing recorded{}",
                       recording_->stopped ? " (see the error above)" : "");
  }
  // Numbering starts at 0, so 3 pictures end at Video2.png.
  return fmt::format("record-frames: {} pictures, Video0.png to Video{}.png, in {}{}", n, n - 1,
                     recording_->folder.string(),
                     recording_->stopped ? " (stopped early, see the error above)" : "");
}

}  // namespace app
