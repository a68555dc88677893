#pragma once
// Draws the user interface over the scene: every canvas in draw order, each widget's images
// (sprite, tint, fill), raw images and texts in sibling order (children over their parent), then
// the overlays the renderer adds (the focus ring, toasts, frame times) with the same primitives.
// Quads go into one vertex stream, sent once at the end of the pass and drawn in a call per
// change of texture.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace platform {
class World;
}

namespace platform::ui {
class Image;
class RawImage;
struct Placement;
}  // namespace platform::ui

namespace platform::render {

class FontLibrary;
class GlShader;
class RenderAssets;
struct GpuTexture;

class CanvasRenderer {
 public:
  CanvasRenderer(RenderAssets& assets, FontLibrary& fonts);
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  /// Starts a pass over a screen of `width` × `height` pixels; what it queues is drawn over the
  /// scene (blended, no depth) at `end`.
  void begin(int width, int height);
  /// Draws every canvas of `world`.
  void drawCanvases(const World& world);
  /// A rectangle in screen pixels (origin bottom left), tinted, with a texture (null: white).
  /// A `sweep` under 1 (0 … 1) shows only that share of it, clockwise round its centre from the
  /// top (a filling ring).
  void drawRect(const ui::Rect& pixels, Color color, const GpuTexture* texture = nullptr, float sweep = 1);
  /// Text in a box of screen pixels.
  void drawText(const ui::Rect& pixels, const std::string& text, float sizePixels, Color color,
                ui::TextAnchor alignment, const std::string& font = "");
  /// The keyboard focus round a widget whose screen rectangle is `widget`: a bright warm band
  /// in a dark outline, a few pixels out from its edge (times `scale`), gently pulsing with the
  /// real time `seconds`; it reads on light and on dark widgets alike.
  void drawFocusRing(const ui::Rect& widget, double seconds, float scale = 1);
  /// Size in pixels that `text` takes at `sizePixels` (no wrapping).
  Vec2 measureText(const std::string& text, float sizePixels, const std::string& font = "");
  /// Draws what is queued and ends the pass.
  void end();
  /// Draw calls of the last pass.
  int drawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a, lx, ly, f0, f1, f2, f3;
  };
  void image(const ui::Image& image, const ui::Placement& p);
  void rawImage(const ui::RawImage& image, const ui::Placement& p);
  void text(const ui::Text& text, const ui::Placement& p);
  void quad(const ui::Affine2& toScreen, const ui::Rect& local, const ui::Rect& uv, Color color,
            unsigned texture, bool glyphs, const float fill[4]);
  void send();
  /// The band between `inner` and `outer` (outer contains inner), as four quads that do not
  /// overlap, so a see-through colour stays even.
  void band(const ui::Rect& outer, const ui::Rect& inner, Color color);

  RenderAssets& assets_;
  FontLibrary& fonts_;
  std::unique_ptr<GlShader> shader_;
  unsigned vao_ = 0, buffer_ = 0;
  struct Batch {
    unsigned texture;
    bool glyphs;
    size_t first, count;
  };
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;  ///< runs of quads on one texture, in draw order
  int width_ = 1, height_ = 1;
  int drawCalls_ = 0;
};

}  // namespace platform::render
