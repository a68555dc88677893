/*
 * Registers Light's fields under string names, each tied to its member; a field added to the class
 * needs its own entry here.
 */
#include "platform/render/Light.h"

#include "platform/core/Registry.h"

namespace platform::render {

LIMO_COMPONENT(Light) {
  type.field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("ambient", &Light::ambient)
      .field("fog", &Light::fog)
      .field("fogStart", &Light::fogStart)
      .field("shadows", &Light::shadows)
      .field("shadowStrength", &Light::shadowStrength)
      .field("shadowDistance", &Light::shadowDistance);
}

}  // namespace platform::render
