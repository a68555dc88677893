/*
 * Maps a frame widget's screen rectangle onto the viewport of the camera on the same object, once
 * per frame.
 */
#include "game/level/MapFrameScript.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"

namespace game::level {

void MapFrameScript::lateUpdate() {
  platform::SceneObject* f = frame.get();
  auto* camera = getComponent<platform::render::Camera>();
  if (!f || !camera) return;
  platform::ui::UiSystem& ui = world().ui();
  const platform::Vec2 screen = ui.screenSize();
  const platform::ui::Rect r = ui.screenRect(*f);
  // An empty rectangle would give the camera an empty viewport, so the last one is kept.
  if (r.width() <= 0 || r.height() <= 0) return;
  // On a 2000-pixel-wide screen, a 200-pixel frame starting at x = 1600 gives position 0.8 and
  // width 0.1.
  camera->viewportPosition = {r.min.x / screen.x, r.min.y / screen.y};
  camera->viewportSize = {r.width() / screen.x, r.height() / screen.y};
}

LIMO_COMPONENT(MapFrameScript) { type.field("frame", &MapFrameScript::frame); }

}  // namespace game::level
