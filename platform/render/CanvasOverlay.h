#pragma once
// Something drawn over every canvas with the canvas renderer's primitives (the window's ads):
// the renderer draws its overlays after the canvases, in the order they were added, under the
// toasts, the pad pointer and the frame times.

namespace platform::render {

class CanvasRenderer;
class RenderAssets;

class CanvasOverlay {
 public:
  virtual ~CanvasOverlay() = default;
  /// Draws over a screen of `width` × `height` pixels (origin bottom left) inside the canvas pass.
  virtual void draw(CanvasRenderer& canvas, RenderAssets& assets, int width, int height) = 0;
};

}  // namespace platform::render
