#pragma once
// The level-intro panel's slideshow with pictures streamed from files: the streaming-assets
// folder's "LevelIntroImages/Level<n>-<k>.png", k from 1 to 3, never the same twice running.
// Each activation shows the caption "Level <n>", exactly as many stars as the level's best
// rating, and starts the slideshow from the centre. A missing file logs its error and leaves
// the picture as it was.

#include "game/presentation/Slideshow.h"

namespace platform::ui {
class Text;
}

namespace game::presentation {

class LevelIntroAnimationScript : public Slideshow {
 public:
  /// The level caption.
  platform::Ref<platform::ui::Text> levelNumText;
  /// Holder of the three star images (its first three children).
  platform::ObjectRef stars;
  /// The level shown (1 …); set by SetLevelNum before the panel is activated.
  int levelNum = 1;

  /// `levelNum` := `_levelNum`.
  void SetLevelNum(int _levelNum) { levelNum = _levelNum; }

  void onEnable() override;

 protected:
  void loadPicture(platform::SceneObject& bg) override;

 private:
  platform::Sequence LoadPicture(platform::ObjectRef bg, int k);
};

}  // namespace game::presentation
