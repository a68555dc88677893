/*
 * Accepts a link by its prefix, compared case-sensitively, and its characters.
 */
#include "platform/device/Links.h"

#include <array>

namespace platform::device {

bool Links::acceptable(std::string_view link) {
  static constexpr std::array<std::string_view, 4> kSchemes = {"https://", "http://", "market://", "mailto:"};
  bool schemeOk = false;
  for (std::string_view s : kSchemes)
    if (link.size() > s.size() && link.substr(0, s.size()) == s) schemeOk = true;
  if (!schemeOk) return false;
  for (char c : link) {
    auto u = static_cast<unsigned char>(c);
    // Unsigned, UTF-8 bytes from 0x80 up are not mistaken for control characters.
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

}  // namespace platform::device
