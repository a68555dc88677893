/*
 * Registers the renderer's fields and its SetMaterial operation by name, so that scene data can
 * fill them; textureId, which is set at run time, is not among them.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Registry.h"

namespace platform::render {

LIMO_COMPONENT(MeshRenderer) {
  type.field("material", &MeshRenderer::material)
      .field("color", &MeshRenderer::color)
      .field("texture", &MeshRenderer::texture)
      .field("textureOffset", &MeshRenderer::textureOffset)
      .field("textureScale", &MeshRenderer::textureScale)
      .field("castShadows", &MeshRenderer::castShadows)
      .op("SetMaterial", &MeshRenderer::setMaterial);
}

}  // namespace platform::render
