/*
 * Advances a texture offset by speed and frame time each update and hands it to the renderer that
 * start() looked up.
 */
#include "game/level/CheckpointAnimScript.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace game::level {

void CheckpointAnimScript::start() { m_renderer = getComponent<platform::render::MeshRenderer>(); }

void CheckpointAnimScript::update() {
  // An x of 0.98 at speed 0.5 over 0.1 s gives 1.03, which wraps to 0.03.
  offset.x = std::fmod(offset.x + speed * world().time().deltaTime(), 1.0f);
  if (platform::render::MeshRenderer* r = m_renderer.get()) r->textureOffset = offset;
}

LIMO_COMPONENT(CheckpointAnimScript) {
  type.field("offset", &CheckpointAnimScript::offset).field("speed", &CheckpointAnimScript::speed);
}

}  // namespace game::level
