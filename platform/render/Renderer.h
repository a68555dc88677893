#pragma once
// Draws a world each frame (frame step 8) on an OpenGL 3.3 core surface: the cameras' views of
// the scene, the canvases over them, then the overlays: those added (CanvasOverlay), the toast
// showing (device::Toasts), the pad pointer and, toggled by F3, the frame times. It also reads the drawn
// screen back for captures. One renderer per world at most; Renderer::of finds it. The surface's context must
// be current whenever the renderer is used, made or destroyed.

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Picture.h"
#include "platform/render/RendererOptions.h"
#include "platform/ui/Rect.h"

namespace platform::render {

class CanvasOverlay;
class CanvasRenderer;
class FontLibrary;
class GlSurface;
class RenderAssets;
class SceneRenderer;

class Renderer : public WorldSystem {
 public:
  /// Joins `world`'s frame loop; throws std::runtime_error when the shaders cannot be built.
  Renderer(World& world, GlSurface& surface, RendererOptions options = {});
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// The renderer of `world`, or null when nothing renders it.
  static Renderer* of(World& world);

  /// The frame step: draws the frame (unless the options draw only for captures).
  void render() override;
  /// Draws the frame now.
  void draw();
  /// The pixels of screen rectangle `pixels` (origin bottom left; clipped to the screen) as
  /// this frame draws them (drawing it first when this frame has not been drawn yet).
  std::optional<Picture> capture(const ui::Rect& pixels);
  /// The textures and materials (run-time pictures are added here).
  RenderAssets& assets() { return *assets_; }
  GlSurface& surface() { return surface_; }

  /// The frame-time display (F3 toggles it as well).
  void setFrameTimesShown(bool on) { showFrameTimes_ = on; }
  bool frameTimesShown() const { return showFrameTimes_; }
  /// Draws `overlay` over the canvases from the next frame on, until it has gone (held weakly).
  void addOverlay(std::weak_ptr<CanvasOverlay> overlay);
  /// Where the gamepad's pointer shows (screen pixels), if it does; drawn as a ring.
  void setPointer(std::optional<Vec2> pixels) { pointer_ = pixels; }
  /// Waits until the GPU has finished every frame drawn so far (for timing).
  void finish();
  /// Draw calls of the last frame (scene and canvas).
  int drawCalls() const { return drawCalls_; }
  /// Scene objects drawn in the last frame, after culling, and their triangles.
  int drawnObjects() const { return drawnObjects_; }
  int64_t triangles() const { return triangles_; }
  /// Frames drawn so far.
  int64_t framesDrawn() const { return framesDrawn_; }

 private:
  void drawOverlays(int width, int height);

  World& world_;
  GlSurface& surface_;
  RendererOptions options_;
  std::unique_ptr<RenderAssets> assets_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<CanvasRenderer> canvas_;
  int64_t drawnInFrame_ = -1;
  int64_t framesDrawn_ = 0;
  int drawCalls_ = 0, drawnObjects_ = 0;
  int64_t triangles_ = 0;
  bool showFrameTimes_ = false;
  std::optional<Vec2> pointer_;
  std::vector<std::weak_ptr<CanvasOverlay>> overlays_;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
  std::deque<float> frameTimes_, renderTimes_;
};

}  // namespace platform::render
