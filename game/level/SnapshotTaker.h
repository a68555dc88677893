#pragma once
// The snapshot service as the level's dialogs use it: the component on the "SnapShot" object
// that captures the screen into a dialog's picture implements this next to its Component base.
// The level finds it by a cast, so the level builds and runs (without pictures) where the
// service is absent.

#include <string>

#include "platform/core/Ref.h"
#include "platform/seq/Sequence.h"

namespace platform::ui {
class RawImage;
}

namespace game::level {

class SnapshotTaker {
 public:
  virtual ~SnapshotTaker() = default;
  /// A sequence the caller starts on its own component: at the end of the current frame it
  /// captures the screen rectangle from (0, 0) of `width` × `height` pixels and shows it in
  /// `image` (a captured picture is a run-time texture, hence a raw image). `name` is the file
  /// name the picture would be known by ("/Level2Fail.png").
  virtual platform::Sequence TakeSnapshotAndUse(int width, int height, platform::ui::RawImage* image,
                                                std::string name) = 0;
};

/// The snapshot service among the components of `object`, or null.
SnapshotTaker* findSnapshotTaker(const platform::SceneObject& object);

}  // namespace game::level
