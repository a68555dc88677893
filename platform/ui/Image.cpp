/*
 * Answers two questions about a picture: which part of the sprite is drawn, and whether a point of
 * the rectangle is in the filled part. Both work in 0 … 1 coordinates, independent of pixel size.
 * The functions before them read, write and check the fill method as a field, with its number as
 * the index into kFillNames.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/ui/EnumField.h"

namespace platform::ui {

namespace {
constexpr std::array<std::string_view, 3> kFillNames = {"Horizontal", "Vertical", "Radial360"};
}

// The pointer is not used; its type merely selects this overload.
std::string fieldExpected(FillMethod*) { return "fill method, " + enumExpected(kFillNames); }

void loadField(FillMethod& out, const nlohmann::json& j, LoadContext&) {
  out = static_cast<FillMethod>(loadEnumField(j, kFillNames));
}

Value toFieldValue(FillMethod m) { return static_cast<int>(m); }

bool fromFieldValue(FillMethod& out, const Value& v) {
  const int* i = std::get_if<int>(&v);
  // The 2 is the last index of kFillNames and has to grow with it.
  if (!i || *i < 0 || *i > 2) return false;
  out = static_cast<FillMethod>(*i);
  return true;
}

LIMO_COMPONENT(Image) {
  type.field("sprite", &Image::sprite)
      .field<Color>("color", &Image::color)
      .field<bool>("raycastTarget", &Image::raycastTarget)
      .field("fillAmount", &Image::fillAmount)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("preserveAspect", &Image::preserveAspect)
      .field("coverRect", &Image::coverRect);
}

void Image::setFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::shownUv(float rectAspect, float spriteAspect) const {
  Rect all{{0, 0}, {1, 1}};
  // Written as !(x > 0) so that NaN is caught as well as zero and negative proportions.
  if (!coverRect || !(rectAspect > 0) || !(spriteAspect > 0) || !std::isfinite(rectAspect) ||
      !std::isfinite(spriteAspect))
    return all;
  if (spriteAspect > rectAspect) {
    // Wider than the rectangle: the sides go.
    float keep = rectAspect / spriteAspect;
    // A sprite of 2 over a square keeps half its width: u runs from 0.25 to 0.75.
    return {{0.5f - keep * 0.5f, 0}, {0.5f + keep * 0.5f, 1}};
  }
  float keep = spriteAspect / rectAspect;
  return {{0, 0.5f - keep * 0.5f}, {1, 0.5f + keep * 0.5f}};
}

bool Image::fillContains(Vec2 uv) const {
  if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) return false;
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount >= 1) return true;
  // Without this an empty fill would still contain its starting edge, since the tests below
  // include equality.
  if (amount <= 0) return false;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      return fillOrigin == 1 ? uv.x >= 1 - amount : uv.x <= amount;
    case FillMethod::Vertical:
      return fillOrigin == 1 ? uv.y >= 1 - amount : uv.y <= amount;
    case FillMethod::Radial360: {
      Vec2 p{uv.x - 0.5f, uv.y - 0.5f};
      // The centre has no direction, so it counts as filled for any amount above zero.
      if (p == Vec2{}) return true;
      // Start directions as angles counter-clockwise from +x: bottom, right, top, left.
      static constexpr float kStart[4] = {270, 0, 90, 180};
      float start = kStart[std::clamp(fillOrigin, 0, 3)];
      float angle = std::atan2(p.y, p.x) * kRadToDeg;
      // With origin 0 and clockwise, the middle of the left edge is at 180°, so 270 − 180 = 90°
      // swept: it shows from an amount of 0.25. The right edge's middle gives 270°, so 0.75.
      float swept = wrapDegrees360(fillClockwise ? start - angle : angle - start);
      return swept <= amount * 360.0f;
    }
  }
  return false;
}

}  // namespace platform::ui
