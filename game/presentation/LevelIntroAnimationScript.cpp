/*
 * Fills in the level panel on each activation, then restarts the slideshow, which asks loadPicture
 * for its pictures. Since a picture comes from a file and may take several frames, loadPicture
 * only picks the number and leaves the loading to a sequence. The caption, the stars and the file
 * names all depend on levelNum, so it has to be set before activation.
 */
#include "game/presentation/LevelIntroAnimationScript.h"

#include <string>

#include "game/state/Keys.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/device/PictureRequest.h"
#include "platform/device/Services.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace game::presentation {

void LevelIntroAnimationScript::onEnable() {
  if (platform::ui::Text* caption = levelNumText.get()) caption->text = "Level " + std::to_string(levelNum);
  int n = game::state::Prefs::levelStars(world().settings(), levelNum);
  if (platform::SceneObject* holder = stars.get()) {
    platform::Transform& t = holder->transform();
    // Each star is switched on or off, so none is left over from another level: a rating of 2
    // gives on, on, off.
    for (int i = 0; i < 3 && i < t.childCount(); ++i) t.child(i).object().setActive(i < n);
  }
  restart();
}

void LevelIntroAnimationScript::loadPicture(platform::SceneObject& bg) {
  int k;
  // Draws 1, 2 or 3 again until it differs from the last number; after 2 only 1 or 3 can come out.
  do {
    k = world().random().rangeInt(1, 4);
  } while (k == bgNum);
  // Recorded before the load ends, so a picture whose file fails still counts as the last one
  // drawn.
  bgNum = k;
  startSequence(LoadPicture(platform::ObjectRef(&bg), k));
}

platform::Sequence LevelIntroAnimationScript::LoadPicture(platform::ObjectRef bg, int k) {
  auto& services = platform::device::Services::of(world());
  // Level 4 with picture 2 gives "LevelIntroImages/Level4-2.png".
  std::string name = "LevelIntroImages/Level" + std::to_string(levelNum) + "-" + std::to_string(k) + ".png";
  platform::device::PictureRequest request(world(), services.streamingAssetsDir() / name);
  while (!request.isDone()) co_await platform::nextFrame();
  if (!request.error().empty()) {
    platform::logError("{}", request.error());
    co_return;
  }
  // Looked up only after the wait, because the object may have gone while the file was loading.
  platform::SceneObject* target = bg.get();
  if (auto* image = target ? target->getComponent<platform::ui::RawImage>() : nullptr) {
    image->textureId = 0;
    image->texture = request.texture();
  }
}

LIMO_COMPONENT(LevelIntroAnimationScript) {
  type.field<float>("positionXMovement", &LevelIntroAnimationScript::positionXMovement)
      .field<float>("positionYMovement", &LevelIntroAnimationScript::positionYMovement)
      .field<float>("speed", &LevelIntroAnimationScript::speed)
      .field("levelNumText", &LevelIntroAnimationScript::levelNumText)
      .field("stars", &LevelIntroAnimationScript::stars)
      .field<int>("bgNum", &LevelIntroAnimationScript::bgNum)
      .field<int>("animNum", &LevelIntroAnimationScript::animNum)
      .field<platform::ObjectRef>("selectedBg", &LevelIntroAnimationScript::selectedBg)
      .field("levelNum", &LevelIntroAnimationScript::levelNum)
      .op("SetLevelNum", &LevelIntroAnimationScript::SetLevelNum)
      .op<void>("Fade", &LevelIntroAnimationScript::Fade);
}

}  // namespace game::presentation
