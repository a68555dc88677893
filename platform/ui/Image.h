#pragma once
// A picture: a sprite tinted by `color`, of which only the filled part shows. The fill
// amount (0 empty … 1 full; kept as written, drawn clamped) grows
//   Horizontal  from the left (origin 0) or the right (1),
//   Vertical    from the bottom (0) or the top (1),
//   Radial360   round the centre from the bottom (0), right (1), top (2) or left (3),
//               clockwise unless `fillClockwise` is false.
// A button may show a state sprite instead of `sprite` (overrideSprite). Where the sprite's
// proportions differ from the rectangle's it is stretched, unless `preserveAspect` fits it
// inside the rectangle (bands left empty) or `coverRect` fills the whole rectangle with the
// sprite's middle part (a backdrop that must leave no bars whatever the window's shape).

#include <string>

#include "platform/core/AssetRefs.h"
#include "platform/core/Value.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace platform::ui {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  SpriteRef sprite;
  /// 0 … 1 of the picture shown.
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Edge or side the fill starts from (see above).
  int fillOrigin = 0;
  bool fillClockwise = true;
  /// Keep the sprite's proportions inside the rectangle.
  bool preserveAspect = false;
  /// Keep the sprite's proportions and cover the whole rectangle, cutting off the sprite's
  /// overflowing sides; wins over preserveAspect.
  bool coverRect = false;
  /// Set at run time by a button's state; empty shows `sprite`.
  SpriteRef overrideSprite;

  /// The sprite drawn now.
  const SpriteRef& shownSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
  /// Sets the fill amount, clamped to 0 … 1.
  void setFillAmount(float amount);
  /// The part of the sprite (0 … 1 across and up) drawn over a rectangle of proportions
  /// `rectAspect` (width / height) for a sprite of `spriteAspect`: all of it, or with coverRect
  /// the centred part with the rectangle's proportions.
  Rect shownUv(float rectAspect, float spriteAspect) const;
  /// Whether point `uv` (0 … 1 across and up the rectangle) lies in the filled part.
  bool fillContains(Vec2 uv) const;
};

std::string fieldExpected(FillMethod*);
Value toFieldValue(FillMethod m);
bool fromFieldValue(FillMethod& out, const Value& v);

}  // namespace platform::ui
