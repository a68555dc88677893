/*
 * Supplies a slideshow with sprites from a list; the base class runs the animation and asks
 * loadPicture for each new picture.
 */
#include "game/presentation/BGAnimationScript.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

namespace game::presentation {

void BGAnimationScript::start() {
  bgNum = 0;
  startSequence(AnimateBg(1));
}

void BGAnimationScript::loadPicture(platform::SceneObject& bg) {
  int count = static_cast<int>(bgImages.size());
  // The number shown now goes into the draw, which is why bgNum is updated afterwards. Five
  // pictures give the bounds 0 and 4; with none or one the upper bound stays at 1.
  int i = drawPicture(0, std::max(1, count - 1), bgNum, count, "bgImages");
  // A negative result means no usable entry: the picture and bgNum stay as they are.
  if (i < 0) return;
  bgNum = i;
  if (auto* image = bg.getComponent<platform::ui::Image>()) image->sprite = bgImages[static_cast<size_t>(i)];
}

LIMO_COMPONENT(BGAnimationScript) {
  type.field("bgImages", &BGAnimationScript::bgImages)
      .field<float>("positionXMovement", &BGAnimationScript::positionXMovement)
      .field<float>("positionYMovement", &BGAnimationScript::positionYMovement)
      .field<float>("speed", &BGAnimationScript::speed)
      .field<int>("bgNum", &BGAnimationScript::bgNum)
      .field<int>("animNum", &BGAnimationScript::animNum)
      .field<platform::ObjectRef>("selectedBg", &BGAnimationScript::selectedBg)
      .op<void>("Fade", &BGAnimationScript::Fade);
}

}  // namespace game::presentation
