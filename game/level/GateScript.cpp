#include "game/level/GateScript.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/TweenEngine.h"

namespace game::level {

void GateScript::onTriggerEnter(platform::physics::Collider& /*other*/) {
  // The trigger goes at the end of the frame; further entries in this step change nothing.
  if (opened_) return;
  opened_ = true;
  if (auto* trigger = getComponent<platform::physics::BoxCollider>()) world().destroy(*trigger);
  auto& tweens = world().tweens();
  if (platform::SceneObject* left = leftGate.get())
    tweens.rotateAxis(*left, platform::tween::Axis::Y, -160, 1);
  if (platform::SceneObject* right = rightGate.get())
    tweens.rotateAxis(*right, platform::tween::Axis::Y, 160, 1);
}

LIMO_COMPONENT(GateScript) {
  type.field("leftGate", &GateScript::leftGate).field("rightGate", &GateScript::rightGate);
}

}  // namespace game::level
