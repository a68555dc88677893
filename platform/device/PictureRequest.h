#pragma once
// A request for a picture file (a streamed level-intro picture, a frame of a sequence), in the
// shape of a web request: start it, wait a frame at a time until isDone(), then read error() or
// texture(). The file is read and checked when the request starts; the answer is given from the
// next frame on, as an asynchronous read would. texture() names the file the way a RawImage's
// `texture` (or a MeshRenderer's) takes it, so the renderer loads and keeps it once.
//
//   platform::device::PictureRequest req(world(), file);
//   while (!req.isDone()) co_await platform::nextFrame();

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {
class World;
}

namespace platform::device {

class PictureRequest {
 public:
  /// Starts reading `file` (an absolute path, or one relative to the assets folder).
  PictureRequest(World& world, std::filesystem::path file);

  /// True from the frame after the request started.
  bool isDone() const;
  /// Why the file gave no picture; empty when it did.
  const std::string& error() const { return error_; }
  /// The texture name of the picture; empty on error.
  const std::string& texture() const { return texture_; }
  /// Picture size in pixels (0 on error).
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  const World* world_;
  int64_t startFrame_;
  std::string error_;
  std::string texture_;
  int width_ = 0, height_ = 0;
};

}  // namespace platform::device
