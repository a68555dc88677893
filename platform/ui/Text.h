#pragma once
// A line or block of text in a font, placed in its rectangle by `alignment`.

#include <string>

#include "platform/core/Value.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

/// Where the text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  Text() { color = {0.196f, 0.196f, 0.196f, 1}; }
  /// What is shown, exactly as written.
  std::string text;
  /// Font by name; empty: the default font.
  std::string font;
  /// Size in canvas units (points at scale 1).
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

std::string fieldExpected(TextAnchor*);
Value toFieldValue(TextAnchor a);
bool fromFieldValue(TextAnchor& out, const Value& v);

}  // namespace platform::ui
