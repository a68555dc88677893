/*
 * Converts between RGBA pictures in memory and encoded bytes, and moves those bytes to and from
 * files. Encoding and decoding work purely in memory; load reads a whole file and hands it to
 * decode, while writeFile stores whatever bytes it is given. Failures come back as an empty result
 * or false, with the reason passed through say.
 */
#include "platform/render/ImageCodec.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_HDR
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STBI_NO_PSD
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform::render {

namespace {

// stb may deliver its output in several pieces, so each call adds to the end of the vector passed
// as context.
void append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

void say(std::string* error, std::string why) {
  if (error) *error = std::move(why);
}

}  // namespace

std::vector<uint8_t> ImageCodec::encodePng(const Picture& picture) {
  std::vector<uint8_t> out;
  if (picture.empty()) return out;
  stbi_write_png_to_func(append, &out, picture.width, picture.height, 4, picture.rgba.data(),
                         picture.width * 4);
  return out;
}

std::vector<uint8_t> ImageCodec::encodeJpeg(const Picture& picture, int quality) {
  std::vector<uint8_t> out;
  if (picture.empty()) return out;
  // JPEG has no alpha: send RGB.
  std::vector<uint8_t> rgb(size_t(picture.width) * size_t(picture.height) * 3);
  // Four bytes in, three out: pixel 2 is read from rgba[8] and written to rgb[6].
  for (size_t i = 0, j = 0; i < picture.rgba.size(); i += 4, j += 3)
    rgb[j] = picture.rgba[i], rgb[j + 1] = picture.rgba[i + 1], rgb[j + 2] = picture.rgba[i + 2];
  stbi_write_jpg_to_func(append, &out, picture.width, picture.height, 3, rgb.data(),
                         std::clamp(quality, 1, 100));
  return out;
}

std::optional<Picture> ImageCodec::decode(const std::vector<uint8_t>& bytes, std::string* error) {
  if (bytes.empty()) {
    say(error, "no bytes");
    return std::nullopt;
  }
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb expand every picture to RGBA; n receives the file's own channel count,
  // which is not used.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    say(error, stbi_failure_reason() ? stbi_failure_reason() : "not a picture");
    return std::nullopt;
  }
  // The pixels are copied into the Picture before stb's buffer is freed.
  Picture p{w, h, std::vector<uint8_t>(data, data + size_t(w) * size_t(h) * 4)};
  stbi_image_free(data);
  return p;
}

std::optional<Picture> ImageCodec::load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    say(error, "cannot read " + file.string());
    return std::nullopt;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  auto p = decode(bytes, &why);
  // Puts the path before decode's reason, so an empty file a.png reports "a.png: no bytes".
  if (!p) say(error, file.string() + ": " + why);
  return p;
}

bool ImageCodec::writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                           std::string* error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    say(error, "cannot write " + file.string());
    return false;
  }
  return true;
}

}  // namespace platform::render
