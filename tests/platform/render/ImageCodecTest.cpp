// Picture files: what is encoded decodes back, and what is not a picture is refused.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/ImageCodec.h"
#include "platform/render/ProceduralTextures.h"

namespace platform::render {
namespace {

// Builds a 33 by 17 gradient and sends it through PNG, where each byte must survive, and through
// JPEG, where a small mean error is allowed. Other tests give the decoder and loader bad input and
// expect a false result with a reason. The last one makes each named procedural texture and checks
// its buffer size.
Picture gradient() {
  Picture p = Picture::filled(33, 17, 0, 0, 0);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint8_t* q = p.at(x, y);
      // The largest products are 32 · 7 = 224 and 16 · 15 = 240, so no ramp wraps round in a byte.
      // Alpha falls from 255 to 223 across a row, so a PNG path that dropped it would fail the
      // byte comparison.
      q[0] = uint8_t(x * 7), q[1] = uint8_t(y * 15), q[2] = 128, q[3] = uint8_t(255 - x);
    }
  return p;
}

TEST(ImageCodec, PngKeepsEveryPixelAndJpegStaysClose) {
  Picture p = gradient();
  auto png = ImageCodec::decode(ImageCodec::encodePng(p));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 33);
  EXPECT_EQ(png->height, 17);
  EXPECT_EQ(png->rgba, p.rgba);
  auto jpg = ImageCodec::decode(ImageCodec::encodeJpeg(p, 95));
  ASSERT_TRUE(jpg);
  ASSERT_EQ(jpg->rgba.size(), p.rgba.size());
  double err = 0;
  // Steps by whole pixels and compares only three of the four channels, since the source's varying
  // alpha cannot survive JPEG.
  for (size_t i = 0; i < p.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) err += std::abs(int(jpg->rgba[i + c]) - int(p.rgba[i + c]));
  EXPECT_LT(err / double(p.width * p.height * 3), 6.0);
  EXPECT_EQ(jpg->rgba[3], 255);  // JPEG has no alpha
}

TEST(ImageCodec, RefusesWhatIsNotAPicture) {
  std::string why;
  EXPECT_FALSE(ImageCodec::decode({1, 2, 3, 4, 5}, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(ImageCodec::decode({}, &why));
  EXPECT_FALSE(ImageCodec::load("/nonexistent/picture.png", &why));
  EXPECT_NE(why.find("/nonexistent/picture.png"), std::string::npos);
  EXPECT_TRUE(ImageCodec::encodePng(Picture{}).empty());
}

TEST(ProceduralTextures, EveryNameMakesATextureAndOthersNone) {
  for (std::string_view n : ProceduralTextures::names()) {
    auto p = ProceduralTextures::make(n);
    ASSERT_TRUE(p) << n;
    EXPECT_EQ(p->rgba.size(), size_t(p->width) * size_t(p->height) * 4) << n;
  }
  EXPECT_FALSE(ProceduralTextures::make("marble"));
  // Tiling textures repeat: the left column continues the right one.
  auto asphalt = ProceduralTextures::make("asphalt");
  // Largest step in the first channel between the two edge columns over all rows.
  int jump = 0;
  for (int y = 0; y < asphalt->height; ++y)
    jump = std::max(jump, std::abs(int(asphalt->at(0, y)[0]) - int(asphalt->at(asphalt->width - 1, y)[0])));
  EXPECT_LT(jump, 40);
}

}  // namespace
}  // namespace platform::render
