/*
 * Passes the game's capture, texture and picture calls on to the world's renderer or to
 * ImageCodec, and turns a missing renderer into an empty result. Calls that owe the caller a
 * picture or a texture id go through rendererOr(), which logs the refusal, while canCapture() and
 * releaseTexture() stay silent.
 */
#include "platform/render/ScreenCapture.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"

namespace platform::render {

namespace {

Renderer* rendererOr(World& world, const char* what) {
  Renderer* r = Renderer::of(world);
  if (!r)
    logWarning(
        "{} refused: nothing draws this run (a headless run draws with --render, which needs EGL from Mesa)",
        what);
  return r;
}

}  // namespace

bool canCapture(World& world) { return Renderer::of(world) != nullptr; }

std::optional<Picture> captureScreen(World& world, const ui::Rect& pixels) {
  Renderer* r = rendererOr(world, "screen capture");
  if (!r) return std::nullopt;
  auto p = r->capture(pixels);
  if (!p) logWarning("screen capture refused: the rectangle holds no pixels of the screen");
  return p;
}

std::optional<Picture> captureScreen(World& world) {
  Vec2 s = world.input().screenSize();
  return captureScreen(world, {{0, 0}, s});
}

int captureScreenToTexture(World& world, const ui::Rect& pixels) {
  auto p = captureScreen(world, pixels);
  // A picture in hand shows that the world has a renderer, so the second look-up needs no test.
  return p ? Renderer::of(world)->assets().add(*p) : 0;
}

int addTexture(World& world, const Picture& picture) {
  Renderer* r = rendererOr(world, "a run-time texture");
  return r ? r->assets().add(picture) : 0;
}

void releaseTexture(World& world, int textureId) {
  // 0 is what a refused capture returns, so callers may release such an id without checking it
  // first.
  if (textureId <= 0) return;
  if (Renderer* r = Renderer::of(world)) r->assets().remove(textureId);
}

std::vector<uint8_t> encodePng(const Picture& picture) { return ImageCodec::encodePng(picture); }

std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality) {
  return ImageCodec::encodeJpeg(picture, quality);
}

std::optional<Picture> decodePicture(const std::vector<uint8_t>& bytes) { return ImageCodec::decode(bytes); }

}  // namespace platform::render
