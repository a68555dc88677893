#pragma once
// Opening a link (a store page, the privacy policy) outside the game. Only fixed links from
// the game's settings come here; anything that does not look like one is refused.

#include <string>
#include <string_view>

namespace platform::device {

class Links {
 public:
  virtual ~Links() = default;
  /// Opens `link`; false, with an error logged, when it is refused or cannot be opened.
  virtual bool open(const std::string& link) = 0;

  /// True for an http, https, market or mailto link of printable characters without blanks
  /// (so that it cannot pass as an option or split into several arguments).
  static bool acceptable(std::string_view link);
};

}  // namespace platform::device
