/*
 * Registers the text fields and converts TextAnchor between its name in JSON, its index as a field
 * value and the enum itself.
 */
#include "platform/ui/Text.h"

#include <array>

#include "platform/core/Registry.h"
#include "platform/ui/EnumField.h"

namespace platform::ui {

namespace {
// The result of looking a name up here is cast straight to TextAnchor, so the names have to stay
// in the enum's order.
constexpr std::array<std::string_view, 9> kAnchorNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                          "LowerLeft",  "LowerCenter",  "LowerRight"};
}

std::string fieldExpected(TextAnchor*) { return "text alignment, " + enumExpected(kAnchorNames); }

void loadField(TextAnchor& out, const nlohmann::json& j, LoadContext&) {
  out = static_cast<TextAnchor>(loadEnumField(j, kAnchorNames));
}

Value toFieldValue(TextAnchor a) { return static_cast<int>(a); }

bool fromFieldValue(TextAnchor& out, const Value& v) {
  const int* i = std::get_if<int>(&v);
  // A value of another type, or outside 0 to 8, is refused and leaves the alignment as it was.
  if (!i || *i < 0 || *i > 8) return false;
  out = static_cast<TextAnchor>(*i);
  return true;
}

LIMO_COMPONENT(Text) {
  type.field("text", &Text::text)
      .field("font", &Text::font)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field<Color>("color", &Text::color)
      .field<bool>("raycastTarget", &Text::raycastTarget);
}

}  // namespace platform::ui
