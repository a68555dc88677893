#pragma once
// The top of an object's hierarchy: the car a collider belongs to, the junction of a lamp.

#include "platform/core/SceneObject.h"

namespace game::traffic {

/// The root object above `object` (itself when it has no parent).
inline platform::SceneObject& sceneRoot(platform::SceneObject& object) {
  platform::Transform* t = &object.transform();
  while (t->parent()) t = t->parent();
  return t->object();
}

}  // namespace game::traffic
