/*
 * The layout is redone when the screen size changes: start() records each widget's scene position,
 * update() watches the size, and layOut() first puts the widgets back so that shifts never add up.
 * Rectangles are compared in screen units with y growing upward, while widgets move in local
 * units, hence the division by the canvas scale.
 */
#include "game/level/BannerClearanceScript.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace game::level {

namespace {
bool overlap(const platform::ui::Rect& a, const platform::ui::Rect& b) {
  // The comparisons are strict, so rectangles that merely touch do not overlap.
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
}  // namespace

void BannerClearanceScript::start() {
  home_.clear();
  // An empty reference still gets an entry, which keeps `home_` in step with `widgets` by index;
  // the list must not grow after this.
  for (const platform::ObjectRef& w : widgets)
    home_.push_back(w.get() ? w.get()->transform().localPosition() : platform::Vec3{});
}

void BannerClearanceScript::update() {
  const platform::Vec2 screen = world().ui().screenSize();
  if (screen == laidOutFor_) return;
  laidOutFor_ = screen;
  layOut();
}

void BannerClearanceScript::layOut() {
  platform::ui::Canvas* canvas = platform::ui::UiLayout::rootCanvas(object());
  if (!canvas) return;
  platform::ui::UiSystem& ui = world().ui();
  const platform::Vec2 screen = ui.screenSize();
  const float scale = ui.canvasScale(*canvas);

  // Measured from where the scene put them.
  std::vector<platform::SceneObject*> objects;
  for (size_t i = 0; i < widgets.size(); ++i) {
    platform::SceneObject* w = widgets[i].get();
    objects.push_back(w);
    if (w) w->transform().setLocalPosition(home_[i]);
  }
  const float bannerW = std::min(bannerSize.x * scale, screen.x), bannerH = bannerSize.y * scale;
  // On a 1024 × 768 screen at scale 1 this is 768 - 90 - 8 = 670, and the banner spans x from 148
  // to 876.
  const float below = screen.y - bannerH - gap * scale;  // the highest a pushed-down top may be
  const platform::ui::Rect banner{{(screen.x - bannerW) / 2, below}, {(screen.x + bannerW) / 2, screen.y}};

  for (bool left : {true, false}) {
    bool covered = false;
    float top = below;
    for (platform::SceneObject* w : objects) {
      if (!w) continue;
      const platform::ui::Rect r = ui.screenRect(*w);
      if ((r.center().x < screen.x / 2) != left) continue;
      covered = covered || overlap(r, banner);
      // Starting from `below` keeps the shift from being negative. A highest top of 760 against
      // 670 moves the corner down by 90.
      top = std::max(top, r.max.y);
    }
    // One covered widget moves its whole side by the same amount, which preserves the spacing
    // within the corner.
    if (!covered) continue;
    const float down = (top - below) / scale;
    for (platform::SceneObject* w : objects) {
      if (!w || (ui.screenRect(*w).center().x < screen.x / 2) != left) continue;
      platform::Vec3 p = w->transform().localPosition();
      w->transform().setLocalPosition({p.x, p.y - down, p.z});
    }
  }
}

LIMO_COMPONENT(BannerClearanceScript) {
  type.field("widgets", &BannerClearanceScript::widgets)
      .field("bannerSize", &BannerClearanceScript::bannerSize)
      .field("gap", &BannerClearanceScript::gap);
}

}  // namespace game::level
