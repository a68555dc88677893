/*
 * Advances one counter through either of two lists, swapping a sprite or switching which object is
 * active. The counter moves before the new entry is shown, so from its initial 0 the first step
 * shows entry 1.
 */
#include "game/presentation/BgChange.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace game::presentation {

namespace {
platform::SceneObject* at(const std::vector<platform::ObjectRef>& list, int i) {
  // The shared counter can lie beyond the shorter list, so an index out of range gives null
  // instead of a bad access.
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(i)].get();
}
}  // namespace

void BgChange::ChangeBg() {
  if (bgs.empty()) return;
  // A counter past the end (left there by ChangeBg1 over a longer list) starts over too.
  num = num >= static_cast<int>(bgs.size()) - 1 ? 0 : num + 1;
  if (auto* image = getComponent<platform::ui::Image>()) image->sprite = bgs[static_cast<size_t>(num)];
}

void BgChange::ChangeBg1() {
  if (bgs1.empty()) return;
  if (platform::SceneObject* o = at(bgs1, num)) o->setActive(false);
  // With three objects, 1 goes to 2, and 2 or anything higher goes to 0.
  num = num >= static_cast<int>(bgs1.size()) - 1 ? 0 : num + 1;
  if (platform::SceneObject* o = at(bgs1, num)) o->setActive(true);
}

LIMO_COMPONENT(BgChange) {
  type.field("bgs", &BgChange::bgs)
      .field("bgs1", &BgChange::bgs1)
      .field("num", &BgChange::num)
      .op("ChangeBg", &BgChange::ChangeBg)
      .op("ChangeBg1", &BgChange::ChangeBg1);
}

}  // namespace game::presentation
