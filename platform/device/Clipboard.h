#pragma once
// The system clipboard's text.

#include <string>

namespace platform::device {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  /// Replaces the clipboard's content with `text`.
  virtual void setText(const std::string& text) = 0;
  /// The clipboard's text; empty when it holds none.
  virtual std::string text() const = 0;
};

}  // namespace platform::device
