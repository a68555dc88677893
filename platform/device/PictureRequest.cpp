/*
 * Loads the picture within the constructor, while the frame count alone decides when the request
 * is done. On failure the size stays 0 and the texture name empty.
 */
#include "platform/device/PictureRequest.h"

#include <system_error>

#include "platform/core/World.h"
#include "platform/render/ImageCodec.h"

namespace platform::device {

PictureRequest::PictureRequest(World& world, std::filesystem::path file)
    : world_(&world), startFrame_(world.time().frameCount()) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error_ = "cannot open " + file.string() + ": no such file";
    return;
  }
  std::string why;
  auto picture = render::ImageCodec::load(file, &why);
  if (!picture) {
    error_ = "cannot read " + file.string() + ": " + (why.empty() ? "not a picture" : why);
    return;
  }
  width_ = picture->width;
  height_ = picture->height;
  texture_ = file.string();
}

// A request made in frame 10 is done from frame 11, whether it succeeded or not.
bool PictureRequest::isDone() const { return world_->time().frameCount() > startFrame_; }

}  // namespace platform::device
