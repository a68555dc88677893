#include "platform/render/Light.h"

#include "platform/core/Registry.h"

namespace platform::render {

LIMO_COMPONENT(Light) {
  type.field("color", &Light::color).field("intensity", &Light::intensity).field("ambient", &Light::ambient).field("fog", &Light::fog);
}

}  // namespace platform::render
