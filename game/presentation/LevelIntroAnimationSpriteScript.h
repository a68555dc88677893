#pragma once
// The level-intro panel's slideshow with pictures from a sprite list: level n draws from
// `levelImages` entries n … n+2, never the same twice running. Each activation shows the
// caption "Level <n>", switches on as many stars as the level's best rating (leaving the
// others as they are) and starts from the centre. A list too short for the level warns once
// and shows the pictures it has.

#include <vector>

#include "game/presentation/Slideshow.h"
#include "platform/core/AssetRefs.h"

namespace platform::ui {
class Text;
}

namespace game::presentation {

class LevelIntroAnimationSpriteScript : public Slideshow {
 public:
  /// The level caption.
  platform::Ref<platform::ui::Text> levelNumText;
  /// Holder of the three star images (its first three children).
  platform::ObjectRef stars;
  /// The pictures; level n uses entries n, n+1 and n+2.
  std::vector<platform::SpriteRef> levelImages;
  /// The level shown (1 …); set by SetLevelNum before the panel is activated.
  int levelNum = 1;

  /// `levelNum` := `_levelNum`.
  void SetLevelNum(int _levelNum) { levelNum = _levelNum; }

  void onEnable() override;

 protected:
  void loadPicture(platform::SceneObject& bg) override;
};

}  // namespace game::presentation
