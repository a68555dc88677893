#pragma once
// Steps a background through a fixed list when a control asks: ChangeBg shows the next
// sprite of `bgs` on this object's Image, ChangeBg1 switches from one object of `bgs1` to the
// next. Both wrap round at the end of their list and share one counter.

#include <vector>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace game::presentation {

class BgChange : public platform::Component {
 public:
  /// The sprites ChangeBg steps through.
  std::vector<platform::SpriteRef> bgs;
  /// The objects ChangeBg1 steps through (one active at a time).
  std::vector<platform::ObjectRef> bgs1;
  /// The entry shown now (0 …), shared by both operations.
  int num = 0;

  /// Next sprite of `bgs` (after the last: the first) on this object's Image.
  void ChangeBg();
  /// Hides object `num` of `bgs1` and shows the next (after the last: the first).
  void ChangeBg1();
};

}  // namespace game::presentation
