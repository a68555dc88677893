/*
 * Draws one world's frame and reads it back. Each draw records timings, fits an off-screen surface
 * to the input's screen size and hands the asset store its catalogue, then paints in order: scene,
 * canvases, focus ring, overlays. The frame number kept in drawnInFrame_ ties drawing to
 * capturing: a capture draws the current frame only if that has not happened yet, and a second
 * draw in the same frame leaves the frame count and frame intervals alone. Renderers are found
 * through a slot that the world owns.
 */
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/Log.h"
#include "platform/device/Services.h"
#include "platform/input/Input.h"
#include "platform/render/CanvasOverlay.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlSurface.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ToastOverlay.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace platform::render {

namespace {

// Caps both timing histories, about two seconds at 60 fps, and sets the least width of the
// frame-time graph.
constexpr size_t kFrameHistory = 120;

// Where a world's renderer is found; owned by the world, so it outlives every renderer.
class RendererSlot : public WorldSystem {
 public:
  // Not owned: the constructor points it at the new renderer and the destructor clears it.
  Renderer* renderer = nullptr;
  // The cast relies on the slot being stored under its own type, which the factory beside it
  // makes.
  static RendererSlot& of(World& world) {
    return static_cast<RendererSlot&>(
        world.ownedSystem(typeid(RendererSlot), [] { return std::make_unique<RendererSlot>(); }));
  }
};

// The keyboard and pad focus, over every canvas.
void drawFocusRing(World& world, CanvasRenderer& canvas, int height) {
  ui::UiSystem& ui = world.ui();
  if (!ui.focusShown()) return;
  SceneObject* focused = ui.focused();
  if (!focused) return;
  // As wide on a big screen as on a small one, like the other overlays.
  float scale = std::clamp(ui::Canvas::userScale(), 0.5f, 3.0f) * std::max(1.0f, float(height) / 720.0f);
  // With a user scale of 1, a screen 1080 high gives 1.5; one 480 high stays at 1, since the
  // height factor never goes below that.
  canvas.drawFocusRing(ui.screenRect(*focused), world.time().unscaledTime(), scale);
}

}  // namespace

Renderer::Renderer(World& world, GlSurface& surface, RendererOptions options)
    : world_(world), surface_(surface), options_(std::move(options)) {
  if (options_.assetsDir.empty()) options_.assetsDir = LIMO_ASSET_DIR;
  // Assets and fonts come first because the scene and canvas renderers are built on them; the
  // members' declaration order also destroys those two before what they use.
  assets_ = std::make_unique<RenderAssets>();
  fonts_ = std::make_unique<FontLibrary>();
  scene_ = std::make_unique<SceneRenderer>(*assets_);
  canvas_ = std::make_unique<CanvasRenderer>(*assets_, *fonts_);
  // The world learns of this renderer only once its parts exist: if building one throws, no
  // destructor runs to take a dead pointer out again.
  RendererSlot& slot = RendererSlot::of(world_);
  if (slot.renderer) logWarning("a second renderer joins the world; captures read the newest");
  slot.renderer = this;
  world_.addSystem(this);
  // Toasts show on screen from now on (a store a test put in place stays).
  device::Services& services = device::Services::of(world_);
  // Compares the exact type, so a store of another type, even a derived one, is kept.
  device::Toasts& current = services.toasts();
  if (typeid(current) == typeid(device::TracedToasts))
    services.setToasts(std::make_unique<ToastOverlay>(world_));
  logInfo("rendering with {}", surface_.describe());
}

Renderer::~Renderer() {
  world_.removeSystem(this);
  RendererSlot& slot = RendererSlot::of(world_);
  // When a newer renderer has taken the slot, destroying the older one must not clear it.
  if (slot.renderer == this) slot.renderer = nullptr;
}

Renderer* Renderer::of(World& world) { return RendererSlot::of(world).renderer; }

void Renderer::render() {
  if (!options_.drawOnlyForCaptures) draw();
}

void Renderer::draw() {
  auto started = std::chrono::steady_clock::now();
  // A frame drawn early for a capture is drawn again at its end; it counts once.
  bool again = drawnInFrame_ == world_.time().frameCount();
  // Without this check a second draw would read the same F3 press again and undo the toggle, and
  // would add a tiny false interval to the history.
  if (!again) {
    // Intervals run from start to start, so the first frame has none to record.
    if (lastFrame_) {
      frameTimes_.push_back(std::chrono::duration<float>(started - *lastFrame_).count());
      if (frameTimes_.size() > kFrameHistory) frameTimes_.pop_front();
    }
    lastFrame_ = started;
    if (world_.input().getKeyDown("f3")) showFrameTimes_ = !showFrameTimes_;
  }

  // An off-screen surface follows the screen size the input reports (scenarios may resize it).
  Vec2 screen = world_.input().screenSize();
  if (surface_.offscreen() && (int(screen.x) != surface_.width() || int(screen.y) != surface_.height()))
    surface_.resize(int(screen.x), int(screen.y));
  const scene::AssetCatalogue* catalogue = nullptr;
  // No loader, or one of another kind, gives null here and the frame is drawn without a catalogue.
  if (auto* files = dynamic_cast<scene::SceneFiles*>(world_.sceneLoader())) {
    try {
      catalogue = &files->catalogue();
    } catch (const std::exception&) {
      catalogue = nullptr;  // the loader has said why already
    }
  }
  assets_->setSource(catalogue, options_.assetsDir);

  // Read only now, as the resize above may have changed them.
  int w = surface_.width(), h = surface_.height();
  glBindFramebuffer(GL_FRAMEBUFFER, surface_.framebuffer());
  scene_->draw(world_, w, h);
  canvas_->begin(w, h);
  canvas_->drawCanvases(world_);
  drawFocusRing(world_, *canvas_, h);
  drawOverlays(w, h);
  canvas_->end();
  // Set after the overlays are drawn, so the frame-time line shows the counts of the draw before.
  drawCalls_ = scene_->drawCalls() + canvas_->drawCalls();
  drawnObjects_ = scene_->drawnObjects();
  triangles_ = scene_->triangles();
  drawnInFrame_ = world_.time().frameCount();
  if (!again) ++framesDrawn_;
  // Measures the time spent in this call, without waiting for the GPU. Unlike the intervals,
  // repeated draws are recorded too.
  renderTimes_.push_back(std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count());
  if (renderTimes_.size() > kFrameHistory) renderTimes_.pop_front();
}

void Renderer::addOverlay(std::weak_ptr<CanvasOverlay> overlay) { overlays_.push_back(std::move(overlay)); }

void Renderer::drawOverlays(int width, int height) {
  overlays_.erase(
      std::remove_if(overlays_.begin(), overlays_.end(), [](const auto& o) { return o.expired(); }),
      overlays_.end());
  // Locking keeps an overlay alive while it draws.
  for (const auto& weak : overlays_)
    if (auto o = weak.lock()) o->draw(*canvas_, *assets_, width, height);
  // Unlike the focus ring, overlays also shrink on small screens: height 1080 gives 1.5, 480 gives
  // about 0.67, and 0.5 is the least.
  float ui = std::clamp(ui::Canvas::userScale(), 0.5f, 3.0f) * std::max(0.5f, float(height) / 720.0f);
  auto* toasts = dynamic_cast<ToastOverlay*>(&device::Services::of(world_).toasts());
  if (auto toast = toasts ? toasts->showing(world_.time().unscaledTime()) : std::nullopt) {
    float size = 22 * ui;
    Vec2 text = canvas_->measureText(toast->text, size);
    float padX = 22 * ui, padY = 12 * ui;
    float w = std::min(float(width) - 20, text.x + 2 * padX), h = text.y + 2 * padY;
    float x = (float(width) - w) * 0.5f, y = 60 * ui;
    float a = toast->opacity;
    canvas_->drawRect({{x, y}, {x + w, y + h}}, {0.12f, 0.12f, 0.14f, 0.82f * a});
    canvas_->drawText({{x, y}, {x + w, y + h}}, toast->text, size, {1, 1, 1, a},
                      ui::TextAnchor::MiddleCenter);
  }
  if (pointer_) {
    // A dark ring of radius 18 with a light one of 14.4 inside it, so that the pointer stands out
    // on bright and dark scenery.
    float r = 18 * ui;
    Vec2 p = *pointer_;
    canvas_->drawRect({{p.x - r, p.y - r}, {p.x + r, p.y + r}}, {0.1f, 0.1f, 0.1f, 0.5f},
                      &assets_->texture("ring"));
    r *= 0.8f;
    canvas_->drawRect({{p.x - r, p.y - r}, {p.x + r, p.y + r}}, {1, 1, 1, 0.95f}, &assets_->texture("ring"));
  }
  if (showFrameTimes_ && !frameTimes_.empty()) {
    // Sorts a copy, because the bars below need the frames in time order.
    std::vector<float> sorted(frameTimes_.begin(), frameTimes_.end());
    std::sort(sorted.begin(), sorted.end());
    // With an even count this takes the upper middle value: the third smallest of four.
    float median = sorted[sorted.size() / 2] * 1000, worst = sorted.back() * 1000;
    float render = std::accumulate(renderTimes_.begin(), renderTimes_.end(), 0.0f) /
                   float(std::max<size_t>(1, renderTimes_.size())) * 1000;
    // Triangles round to the nearest thousand: 1499 shows 1k, 1500 shows 2k.
    std::string line = fmt::format(
        "{:.1f} ms ({:.0f} fps)  worst {:.1f} ms  draw {:.1f} ms  {} calls  {}k triangles", median,
        median > 0 ? 1000 / median : 0, worst, render, drawCalls_, (triangles_ + 500) / 1000);
    float size = 16 * ui, pad = 8 * ui;
    Vec2 m = canvas_->measureText(line, size);
    float graphH = 40 * ui, barW = 2 * ui;
    float top = float(height) - pad;
    float boxW = std::max(m.x, barW * float(kFrameHistory)) + 2 * pad;
    float boxH = m.y + graphH + 3 * pad;
    canvas_->drawRect({{pad, top - boxH}, {pad + boxW, top}}, {0, 0, 0, 0.6f});
    canvas_->drawText({{2 * pad, top - pad - m.y}, {2 * pad + m.x + 4, top - pad}}, line, size, {1, 1, 1, 1},
                      ui::TextAnchor::UpperLeft);
    // A bar per frame: 33 ms fills the graph; green under 16.7 ms, amber under 33 ms, red above.
    float base = top - boxH + pad;
    // Bars run from the oldest frame at the left to the newest; at scale 1, a 10 ms frame stands
    // about 12 pixels high.
    float x = 2 * pad;
    for (float t : frameTimes_) {
      float ms = t * 1000;
      float bh = std::min(1.0f, ms / 33.3f) * graphH;
      Color c = ms <= 16.7f   ? Color{0.3f, 0.85f, 0.4f, 1}
                : ms <= 33.3f ? Color{0.95f, 0.75f, 0.2f, 1}
                              : Color{0.95f, 0.3f, 0.25f, 1};
      canvas_->drawRect({{x, base}, {x + barW * 0.8f, base + bh}}, c);
      x += barW;
    }
  }
}

void Renderer::finish() { glFinish(); }

std::optional<Picture> Renderer::capture(const ui::Rect& pixels) {
  // Comes before the size is read, since drawing may resize the surface.
  if (drawnInFrame_ != world_.time().frameCount()) draw();
  int w = surface_.width(), h = surface_.height();
  // Rounds outwards so that partly covered pixels are included: 10.2 to 20.1 becomes 10 to 21,
  // eleven pixels.
  int x0 = std::clamp(int(std::floor(pixels.min.x)), 0, w),
      y0 = std::clamp(int(std::floor(pixels.min.y)), 0, h);
  int x1 = std::clamp(int(std::ceil(pixels.max.x)), 0, w),
      y1 = std::clamp(int(std::ceil(pixels.max.y)), 0, h);
  // A rectangle that is empty or wholly off the screen gives no picture.
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  Picture p{x1 - x0, y1 - y0, {}};
  std::vector<uint8_t> rows(size_t(p.width) * size_t(p.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, surface_.framebuffer());
  // Framebuffer 0 is the window's own, where the frame just drawn is in the back buffer.
  if (surface_.framebuffer() == 0) glReadBuffer(GL_BACK);
  // Rows arrive without padding, as the stride below assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_FRAMEBUFFER, surface_.framebuffer());
  // OpenGL reads bottom row first; pictures keep the top row first.
  p.rgba.resize(rows.size());
  size_t stride = size_t(p.width) * 4;
  for (int y = 0; y < p.height; ++y)
    std::copy_n(rows.data() + size_t(p.height - 1 - y) * stride, stride, p.rgba.data() + size_t(y) * stride);
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;  // the screen is opaque
  return p;
}

}  // namespace platform::render
