/*
 * Returns the first component that also implements SnapshotTaker, using dynamic_cast because that
 * interface is unrelated to Component.
 */
#include "game/level/SnapshotTaker.h"

#include "platform/core/Component.h"

namespace game::level {

SnapshotTaker* findSnapshotTaker(const platform::SceneObject& object) {
  for (const auto& c : object.components())
    if (auto* taker = dynamic_cast<SnapshotTaker*>(c.get())) return taker;
  return nullptr;
}

}  // namespace game::level
