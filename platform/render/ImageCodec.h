#pragma once
// Picture files: PNG and JPEG encoding (snapshots for the gallery, screenshots) and decoding of
// PNG, JPEG, BMP, TGA and GIF (textures, streaming-asset pictures). Built on stb.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Picture.h"

namespace platform::render {

class ImageCodec {
 public:
  /// PNG bytes of `picture` (empty when the picture is empty).
  static std::vector<uint8_t> encodePng(const Picture& picture);
  /// JPEG bytes at `quality` 1 … 100 (alpha dropped).
  static std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality = 90);
  /// Decodes picture bytes into RGBA; nullopt (and `error`, if given, says why) when they are not a picture.
  static std::optional<Picture> decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
  /// Reads and decodes a picture file.
  static std::optional<Picture> load(const std::filesystem::path& file, std::string* error = nullptr);
  /// Writes bytes to a file; false (and `error`) when it cannot.
  static bool writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                        std::string* error = nullptr);
};

}  // namespace platform::render
