#include "platform/headless/ShotChecks.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace platform::headless {

namespace {

using render::Picture;

// Share of sky-coloured pixels in rows [top, bottom), fractions of the height from the top: a
// light blue, blue well over red and not under green, green not under red (violet is no sky),
// and red not low (a deep teal is none either).
double skyShare(const Picture& p, double top, double bottom) {
  int y0 = int(top * p.height), y1 = std::max(y0 + 1, int(bottom * p.height));
  int sky = 0, n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = 0; x < p.width; x += 2) {
      const uint8_t* px = p.at(x, y);
      const uint8_t r = px[0], g = px[1], b = px[2];
      if (b >= 150 && b >= r + 25 && b >= g && g >= r && r >= 90) ++sky;
      ++n;
    }
  return n ? double(sky) / n : 0;
}

// Whether a widget shows anything at all: a transparent graphic only catches taps, an empty
// text draws nothing.
bool draws(const SceneObject& o) {
  for (const ui::Graphic* g : o.getComponents<ui::Graphic>()) {
    if (!g->enabled() || g->color.a <= 0.01f) continue;
    if (const auto* t = dynamic_cast<const ui::Text*>(g); t && t->text.empty()) continue;
    if (const auto* i = dynamic_cast<const ui::Image*>(g); i && i->fillAmount <= 0) continue;
    return true;
  }
  return false;
}

struct Box {
  Vec2 min, max;
};

Box boxOf(const ui::Placement& p) {
  Box b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (Vec2 c : p.corners()) {
    b.min.x = std::min(b.min.x, c.x), b.min.y = std::min(b.min.y, c.y);
    b.max.x = std::max(b.max.x, c.x), b.max.y = std::max(b.max.y, c.y);
  }
  return b;
}

// Rounding of the layout and anti-aliased edges may put a widget a pixel over the edge.
constexpr float kSlack = 1.5f;

// Along one axis: inside the screen, covering it, or wholly outside is sound; anything else
// is cut by the edge.
bool cutAlong(float lo, float hi, float size) {
  bool inside = lo >= -kSlack && hi <= size + kSlack;
  bool covers = lo <= kSlack && hi >= size - kSlack;
  bool outside = hi <= 0 || lo >= size;
  return !(inside || covers || outside);
}

bool onScreen(const Box& b, Vec2 screen) {
  return b.max.x > 0 && b.max.y > 0 && b.min.x < screen.x && b.min.y < screen.y && b.max.x > b.min.x &&
         b.max.y > b.min.y;
}

}  // namespace

std::string blankPicture(const Picture& p) {
  if (p.empty()) return "the picture is empty";
  // Colours to 4 bits a channel, every other pixel: enough to tell a scene from a cleared screen.
  std::unordered_map<uint16_t, int> counts;
  int n = 0;
  for (int y = 0; y < p.height; y += 2)
    for (int x = 0; x < p.width; x += 2) {
      const uint8_t* px = p.at(x, y);
      ++counts[uint16_t((px[0] >> 4) << 8 | (px[1] >> 4) << 4 | (px[2] >> 4))];
      ++n;
    }
  int most = 0;
  for (const auto& [colour, count] : counts) most = std::max(most, count);
  double share = double(most) / n;
  if (share > 0.995 || counts.size() < 4)
    return fmt::format("the picture is blank: {} colours, the commonest over {:.0f}% of it", counts.size(),
                       share * 100);
  return {};
}

std::string groundAboveSky(const Picture& p) {
  if (p.empty()) return "the picture is empty";
  double above = skyShare(p, 0, 0.5), below = skyShare(p, 0.5, 1);
  if (above >= 0.01 && above > 2 * below) return {};
  const char* why = below >= 0.01 && below > 2 * above ? "the sky is below"
                    : above < 0.01                     ? "no sky above the ground"
                                                       : "as much sky below as above";
  return fmt::format("sky over {:.1f}% of the upper half and {:.1f}% of the lower half: {}", above * 100,
                     below * 100, why);
}

std::vector<std::string> widgetsCutOff(const World& world, Vec2 screen) {
  std::vector<std::string> out;
  std::vector<const SceneObject*> cut;
  auto underCut = [&cut](const SceneObject& o) {
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
      if (std::find(cut.begin(), cut.end(), &t->object()) != cut.end()) return true;
    return false;
  };
  ui::UiLayout(screen).walk(world, [&](const SceneObject& o, const ui::Placement& p) {
    if (!draws(o)) return;
    Box b = boxOf(p);
    if (!onScreen(b, screen)) return;
    if (!cutAlong(b.min.x, b.max.x, screen.x) && !cutAlong(b.min.y, b.max.y, screen.y)) return;
    // A widget cut with its parent is the parent's fault: one line for the two.
    if (!underCut(o))
      out.push_back(fmt::format("{} at x {:.0f}…{:.0f}, y {:.0f}…{:.0f}", o.path(), b.min.x, b.max.x, b.min.y,
                                b.max.y));
    cut.push_back(&o);
  });
  return out;
}

std::vector<std::string> textsCovered(const World& world, Vec2 screen, const std::vector<ui::Rect>& covers) {
  std::vector<std::string> out;
  if (covers.empty()) return out;
  ui::UiLayout(screen).walk(world, [&](const SceneObject& o, const ui::Placement& p) {
    const auto* t = o.getComponent<ui::Text>();
    if (!t || !t->enabled() || t->color.a <= 0.01f || t->text.empty()) return;
    Box b = boxOf(p);
    if (!onScreen(b, screen)) return;
    float area = (b.max.x - b.min.x) * (b.max.y - b.min.y), hidden = 0;
    for (const ui::Rect& c : covers) {
      float w = std::min(b.max.x, c.max.x) - std::max(b.min.x, c.min.x);
      float h = std::min(b.max.y, c.max.y) - std::max(b.min.y, c.min.y);
      if (w > 0 && h > 0) hidden += w * h;
    }
    // A text box is wider than its letters: a sliver of it under the banner is no harm.
    if (hidden > 0.1f * area)
      out.push_back(fmt::format("{} ({:.0f}% covered)", o.path(), 100 * hidden / area));
  });
  return out;
}

std::vector<std::string> textsShowing(const World& world, Vec2 screen, const std::string& words) {
  std::vector<std::string> out;
  ui::UiLayout(screen).walk(world, [&](const SceneObject& o, const ui::Placement& p) {
    const auto* t = o.getComponent<ui::Text>();
    if (!t || !t->enabled() || t->color.a <= 0.01f || t->text != words) return;
    if (onScreen(boxOf(p), screen)) out.push_back(o.path());
  });
  return out;
}

}  // namespace platform::headless
