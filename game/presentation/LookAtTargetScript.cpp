/*
 * Registers the component with its position field and setter by name; it adds no behaviour of its
 * own.
 */
#include "game/presentation/LookAtTargetScript.h"

#include "platform/core/Registry.h"

namespace game::presentation {

LIMO_COMPONENT(LookAtTargetScript) {
  type.field("targetPosition", &LookAtTargetScript::targetPosition)
      .op("SetTargetPosition", &LookAtTargetScript::SetTargetPosition);
}

}  // namespace game::presentation
