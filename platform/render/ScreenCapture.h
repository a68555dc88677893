#pragma once
// The game's way to the drawn screen: captures of a rectangle of it, run-time textures made from
// pictures (a capture shown in a RawImage, a streamed picture), and picture files. Captures need
// a renderer in the world (the window, or a headless run with --render); without one they are
// refused with a warning line. Capture after the frame is drawn (a sequence that waits for the
// end of the frame), or the frame is drawn early for it.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/Picture.h"
#include "platform/ui/Rect.h"

namespace platform {
class World;
}

namespace platform::render {

/// True when something draws `world` (captures can work).
bool canCapture(World& world);
/// The pixels of `pixels` (screen pixels, origin bottom left, clipped to the screen), top row
/// first; nullopt (and one warning line) when nothing draws the world or the rectangle is empty.
std::optional<Picture> captureScreen(World& world, const ui::Rect& pixels);
/// The whole screen.
std::optional<Picture> captureScreen(World& world);
/// A capture kept as a run-time texture (for RawImage::textureId); 0 when refused.
int captureScreenToTexture(World& world, const ui::Rect& pixels);
/// `picture` as a run-time texture of the world's renderer; 0 (with a warning) without one.
int addTexture(World& world, const Picture& picture);
/// Frees a run-time texture (0 and unknown ids are ignored).
void releaseTexture(World& world, int textureId);

/// PNG and JPEG bytes of a picture (see ImageCodec).
std::vector<uint8_t> encodePng(const Picture& picture);
std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality = 90);
/// A picture from PNG or JPEG bytes; nullopt when they are not one.
std::optional<Picture> decodePicture(const std::vector<uint8_t>& bytes);

}  // namespace platform::render
