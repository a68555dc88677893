#pragma once
// A menu background's slideshow over a sprite list: it starts 1 s after its first frame with
// the picture the scene gives the top child, then shows a different entry of `bgImages` at
// every change. A list of fewer than two pictures warns once and shows what it has.

#include <vector>

#include "game/presentation/Slideshow.h"
#include "platform/core/AssetRefs.h"

namespace game::presentation {

class BGAnimationScript : public Slideshow {
 public:
  /// The pictures (two or more).
  std::vector<platform::SpriteRef> bgImages;

  void start() override;

 protected:
  void loadPicture(platform::SceneObject& bg) override;
  bool keepsFirstPicture() const override { return true; }
};

}  // namespace game::presentation
