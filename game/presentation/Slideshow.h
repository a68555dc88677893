#pragma once
// The endless background slideshow shared by the level-intro panels and the plain menu
// backgrounds. The object's two children are the pictures (the last drawn on top), each with
// an animator whose "doFade" fades it out. The top picture pans toward one of four directions
// at `speed` units a second; when it arrives it fades, the one below (already placed on the
// far side with a new picture) starts its pan 0.5 s later, and 0.5 s after that the faded one
// goes to the back, visible again. Derived types say where the pictures come from. Pans are
// meant to last longer than those 0.5 s steps (distance / speed); shorter ones overtake them.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game::presentation {

class Slideshow : public platform::Component {
 public:
  /// Horizontal pan distance, the panel's local units.
  float positionXMovement = 0;
  /// Vertical pan distance, local units.
  float positionYMovement = 0;
  /// Pan speed, local units per second (> 0).
  float speed = 1;
  /// Number of the last picture loaded; 0 after a reset.
  int bgNum = 0;
  /// Current pan direction 1 … 4 (left, right, down, up); 0 after a reset.
  int animNum = 0;
  /// The picture panning now; empty after a reset.
  platform::ObjectRef selectedBg;

  /// End of a pan: fade the picture out, prepare the next one, start its pan 0.5 s later.
  void Fade();
  /// One cycle of the slideshow after `delay` seconds.
  platform::Sequence AnimateBg(float delay);

 protected:
  /// Loads a new picture into `bg` (a child of this object).
  virtual void loadPicture(platform::SceneObject& bg) = 0;
  /// Whether the first cycle after a start keeps the top child's own picture.
  virtual bool keepsFirstPicture() const { return false; }

  /// Puts every child back at the centre, shown, "Bg2" at the back, and starts over.
  void restart();
  /// A number drawn uniformly from lo … hi (inclusive) other than `avoid`, kept within the
  /// `count` pictures there are. With too few pictures it warns once (naming `what`) and shows
  /// what there is; -1 when there is nothing at all.
  int drawPicture(int lo, int hi, int avoid, int count, std::string_view what);

 private:
  platform::Vec3 panTarget() const;
  platform::SceneObject* childAt(int index) const;
  static void setFade(platform::SceneObject& bg, bool fade);

  bool warnedShort_ = false;
};

}  // namespace game::presentation
