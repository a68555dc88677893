/*
 * Registers the picture's fields for scenes; the run-time textureId is not among them.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/Registry.h"

namespace platform::ui {

LIMO_COMPONENT(RawImage) {
  type.field("texture", &RawImage::texture)
      .field<Color>("color", &RawImage::color)
      .field<bool>("raycastTarget", &RawImage::raycastTarget);
}

}  // namespace platform::ui
