#pragma once
// A development aid: records the screen as numbered PNG pictures, the raw material of the
// menus' picture sequences, and plays a set of pictures back on an Image.
//
// With `takeShots` set, recording starts at the next frame and goes on for the component's
// life at about 24 pictures a second of game time: "Video0.png", "Video1.png" … in the data
// folder, or in the folder of the run's recording (--record-frames), numbered on from the
// pictures it already holds. The key "p" takes one picture "Level<levelNum>-<count>.png" into
// the data folder at any time, also while recording.
//
// Pictures are read after the frame is drawn, so they need something that draws the run (the
// window, or a headless run with --render). A recording that cannot read or write a picture
// (nothing draws, full disk, no permission) stops with one error line, instead of failing the
// same way two dozen times a second; a single picture that fails says so once per press.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/render/Picture.h"

namespace platform::ui {
class Image;
}

namespace game::device {

/// A recording that outlives the scenes of a run (--record-frames): one folder, one numbering.
struct FrameRecording {
  /// Where the pictures go; whoever sets up the recording makes it.
  std::filesystem::path folder;
  /// Pictures written so far; the next one is numbered after them.
  int pictures = 0;
  /// A picture could not be read or written: the recording is over for the run.
  bool stopped = false;
  /// Why it stopped.
  std::string error;
};

class MovieCaptureScript : public platform::Component {
 public:
  /// Seconds between two recorded pictures, and between two pictures of the play-back.
  static constexpr double kPictureTime = 0.04166;
  /// The play-back loops over at most this many pictures.
  static constexpr int kPlayBackLength = 227;

  /// Not used.
  float timer = 0;
  /// Number of the next recorded picture, and index of the next picture to play back.
  int num = 0;
  /// Pictures for play-back (scene).
  std::vector<platform::SpriteRef> sprites;
  /// Shows the play-back (scene).
  platform::Ref<platform::ui::Image> spr;
  /// Record continuously (scene).
  bool takeShots = false;
  /// Level number in the names of single pictures (scene).
  int levelNum = 0;
  /// Continuous recording has been started; clearing `takeShots` later does not stop it.
  bool takingShots = false;
  /// Number of the next single picture.
  int count = 1;
  /// At start, `levelNum` becomes the number of the level being played (scene): one level
  /// scene serves every level, so the scene cannot name it.
  bool levelNumFromGame = false;

  /// The run's recording; without one, recorded pictures go to the data folder.
  std::shared_ptr<FrameRecording> recording;
  /// Reads the drawn screen (tests give their own); empty: the engine's screen capture.
  std::function<std::optional<platform::render::Picture>()> readScreen;

  void start() override;
  /// Begins the recording once `takeShots` is set; "p" takes a single picture.
  void update() override;

  /// Recording: one picture about every `kPictureTime` seconds, until a picture fails.
  platform::Sequence Capture();
  /// Play-back: after `delay`, shows picture `num` in `spr` and goes on to the next, looping
  /// over the first `kPlayBackLength` sprites (fewer when there are fewer; none: nothing).
  platform::Sequence Play(float delay);

  /// Folder of the recorded pictures: the recording's, else the data folder.
  std::filesystem::path recordFolder() const;

 private:
  platform::Sequence singlePicture(std::string name);
  /// Reads and writes recorded picture `num`; false (with the one error line) when it failed.
  bool recordPicture();
  std::optional<platform::render::Picture> grab(std::string& why);
  std::filesystem::path dataFolder() const;

  /// Game time at which the next recorded picture is due.
  double nextDue_ = 0;
};

/// Writes `picture` as a PNG file; false with the reason in `why` (a half-written file is
/// removed).
bool writePng(const platform::render::Picture& picture, const std::filesystem::path& file, std::string& why);

}  // namespace game::device
