#pragma once
// Plays a short looping picture sequence on a RawImage: numbered PNG frames from the
// streaming-assets folder (`framePrefix` + 1 … `numberOfFrames` + ".png"), loaded one after
// another from creation on. The loop: 1 s, then 1.4 s, the frames 0.12 s apart, 0.5 s later
// the child "Bg" is revealed, and after `repeatAfterTime` (plus 1.4 s) the frames run again.
// On an object named "FreeMode" it also drives the "FadeOut" flag of the animator on
// "SceneBg": true 1.4 s before the frames start, false 2.8 s after "Bg" is revealed.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace game::device {

class VIdeoPlayerScript : public platform::Component {
 public:
  /// Number of pictures, numbered from 1.
  int numberOfFrames = 0;
  /// Pause between the reveal of "Bg" and the next run of the frames, seconds.
  float repeatAfterTime = 3;
  /// Path of the pictures inside the streaming-assets folder, up to the number ("/Intro/Frame").
  std::string framePrefix;
  /// The loaded frames as texture names; entry k holds picture k + 1, empty until loaded.
  std::vector<std::string> frameSprites;
  /// Index of the next frame to show.
  int animFrameNum = 0;

  void awake() override;
  void start() override;

  /// Loads the frames, one request at a time; stops at the first that fails.
  platform::Sequence GetAnimationFrames();
  /// After `delay`: raises "FadeOut" (on "FreeMode") and runs the frames 1.4 s later.
  platform::Sequence StartVideo(float delay);
  /// After `delay`: shows frame `animFrameNum` and chains the next.
  platform::Sequence PlayVideo(float delay);
  /// After `delay`: reveals "Bg", schedules the next run, lowers "FadeOut" 2.8 s later.
  platform::Sequence ShowText(float delay);
  /// Reads every frame file once and keeps nothing (no caller).
  void SetAnimationFrames();
  /// Fetches a picture from `url` into the private data folder as "DImage.jpg" (no caller).
  platform::Sequence downloadImg(std::string url);

 private:
  std::string frameFile(int number) const;
  void setFadeOut(bool on);
  platform::SceneObject* bg() const;

  bool warnedNoSceneBg_ = false;
};

}  // namespace game::device
