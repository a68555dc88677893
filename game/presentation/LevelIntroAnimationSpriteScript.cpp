/*
 * Fills in the level panel on each activation and runs its slideshow from one sprite list that
 * serves all levels, with levelNum choosing the stretch to draw from. The sprites are already at
 * hand, so loadPicture changes the image at once, without a loading sequence. The level number has
 * to be set before activation, as the caption, the rating and the pictures depend on it.
 */
#include "game/presentation/LevelIntroAnimationSpriteScript.h"

#include <string>

#include "game/state/Keys.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::presentation {

void LevelIntroAnimationSpriteScript::onEnable() {
  if (platform::ui::Text* caption = levelNumText.get()) caption->text = "Level " + std::to_string(levelNum);
  int n = game::state::Prefs::levelStars(world().settings(), levelNum);
  if (platform::SceneObject* holder = stars.get()) {
    platform::Transform& t = holder->transform();
    for (int i = 0; i < n && i < 3 && i < t.childCount(); ++i) t.child(i).object().setActive(true);
  }
  restart();
}

void LevelIntroAnimationSpriteScript::loadPicture(platform::SceneObject& bg) {
  // The bounds move with the level: level 5 passes 5 and 7. The list size goes along so that the
  // draw can be checked against the entries there are.
  int k = drawPicture(levelNum, levelNum + 2, bgNum, static_cast<int>(levelImages.size()), "levelImages");
  // On a negative result the old sprite stays, and so does bgNum, which keeps matching the last
  // sprite chosen.
  if (k < 0) return;
  bgNum = k;
  if (auto* image = bg.getComponent<platform::ui::Image>())
    image->sprite = levelImages[static_cast<size_t>(k)];
}

LIMO_COMPONENT(LevelIntroAnimationSpriteScript) {
  type.field<float>("positionXMovement", &LevelIntroAnimationSpriteScript::positionXMovement)
      .field<float>("positionYMovement", &LevelIntroAnimationSpriteScript::positionYMovement)
      .field<float>("speed", &LevelIntroAnimationSpriteScript::speed)
      .field("levelNumText", &LevelIntroAnimationSpriteScript::levelNumText)
      .field("stars", &LevelIntroAnimationSpriteScript::stars)
      .field("levelImages", &LevelIntroAnimationSpriteScript::levelImages)
      .field<int>("bgNum", &LevelIntroAnimationSpriteScript::bgNum)
      .field<int>("animNum", &LevelIntroAnimationSpriteScript::animNum)
      .field<platform::ObjectRef>("selectedBg", &LevelIntroAnimationSpriteScript::selectedBg)
      .field("levelNum", &LevelIntroAnimationSpriteScript::levelNum)
      .op("SetLevelNum", &LevelIntroAnimationSpriteScript::SetLevelNum)
      .op<void>("Fade", &LevelIntroAnimationSpriteScript::Fade);
}

}  // namespace game::presentation
