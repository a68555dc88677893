/*
 * Drives the picture cycle as a loop between a sequence and a tween callback. AnimateBg pans the
 * selected child and names Fade as the tween's completion; Fade picks a new direction, prepares
 * the child at the back and starts AnimateBg again. `selectedBg` links the two, and while it is
 * empty the next cycle counts as the first. Child order is drawing order, so the faded picture
 * moves to index 0 only after the next pan has begun.
 */
#include "game/presentation/Slideshow.h"

#include <algorithm>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Graphic.h"

namespace game::presentation {

using platform::SceneObject;

platform::SceneObject* Slideshow::childAt(int index) const {
  platform::Transform& t = transform();
  if (index < 0 || index >= t.childCount()) return nullptr;
  return &t.child(index).object();
}

void Slideshow::setFade(SceneObject& bg, bool fade) {
  if (auto* a = bg.getComponent<platform::anim::Animator>()) a->setBool("doFade", fade);
}

platform::Vec3 Slideshow::panTarget() const {
  switch (animNum) {
    case 1:
      return {-positionXMovement, 0, 0};
    case 2:
      return {positionXMovement, 0, 0};
    case 3:
      return {0, -positionYMovement, 0};
    default:
      return {0, positionYMovement, 0};
  }
}

void Slideshow::restart() {
  platform::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    SceneObject& bg = t.child(i).object();
    // A pan still running from before would drag the picture off the centre again.
    world().tweens().stopAll(bg);
    setFade(bg, false);
    bg.transform().setLocalPosition({0, 0, 0});
    platform::Vec3 p = bg.transform().localPosition();
    platform::logInfo("{}: {} at ({}, {}, {})", object().name(), bg.name(), p.x, p.y, p.z);
  }
  bgNum = 0;
  animNum = 0;
  if (platform::Transform* back = t.find("Bg2")) {
    back->setSiblingIndex(0);
    setFade(back->object(), false);
  }
  // A cycle still waiting from before would otherwise wake up and run beside the new one.
  stopAllSequences();
  selectedBg.reset();
  startSequence(AnimateBg(0));
}

platform::Sequence Slideshow::AnimateBg(float delay) {
  co_await platform::waitSeconds(delay);
  platform::ObjectRef prev;
  // Later cycles take the child at index 0, which Fade has just prepared; the first takes the last
  // child, the one on top.
  if (selectedBg) {
    prev = selectedBg;
    selectedBg = childAt(0);
  } else {
    selectedBg = childAt(transform().childCount() - 1);
    if (selectedBg && !keepsFirstPicture()) loadPicture(*selectedBg);
  }
  SceneObject* bg = selectedBg.get();
  if (!bg) co_return;
  platform::Vec3 target = panTarget();
  setFade(*bg, false);
  if (auto* g = bg->getComponent<platform::ui::Graphic>()) g->color = {1, 1, 1, 1};
  // The time follows the real distance: with a pan of 200 and a speed of 100, the first run from
  // the centre takes 2 s and later ones, from side to side, 4 s.
  float distance = (target - bg->transform().localPosition()).length();
  float seconds = speed > 0 ? distance / speed : 0;
  world().tweens().move(*bg, target, seconds).onComplete(object(), "Fade");
  co_await platform::waitSeconds(0.5);
  if (SceneObject* p = prev.get()) {
    p->transform().setSiblingIndex(0);
    setFade(*p, false);
  }
}

void Slideshow::Fade() {
  SceneObject* bg = selectedBg.get();
  if (!bg) return;  // a pan from before a restart
  setFade(*bg, true);
  // The draw gives 1 to 4 and repeats until the direction changes; after a reset the old value is
  // 0, so the first draw stands.
  int previous = animNum;
  do {
    animNum = world().random().rangeInt(1, 5);
  } while (animNum == previous);
  if (SceneObject* back = childAt(0)) {
    // The start lies opposite the target: direction 1 pans to -X, so the picture is placed at +X.
    back->transform().setLocalPosition(panTarget() * -1.0f);
    loadPicture(*back);
  }
  startSequence(AnimateBg(0.5f));
}

int Slideshow::drawPicture(int lo, int hi, int avoid, int count, std::string_view what) {
  // For 3 to 5 with 5 pictures, `top` is 4: it warns and draws 3 or 4. With only 2 pictures, `lo`
  // falls back to 0 and it draws 0 or 1.
  int top = std::min(hi, count - 1);
  bool enough = top - lo >= 1 && top == hi;
  if (!enough && !warnedShort_) {
    warnedShort_ = true;
    platform::logWarning(
        "{}: {} holds {} pictures, fewer than the slideshow draws from ({} to {}); showing those there are",
        object().name(), what, count, lo, hi);
  }
  if (count <= 0) return -1;
  if (lo > top) lo = 0;  // none of the wanted ones: any picture there is
  // A single candidate is returned even if it equals `avoid`, because the loop below would never
  // end.
  if (top <= lo) return top;
  int k;
  do {
    k = world().random().rangeInt(lo, top + 1);
  } while (k == avoid);
  return k;
}

}  // namespace game::presentation
