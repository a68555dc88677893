#pragma once
// A clipboard held in memory (headless runs and tests); the window uses the system's.

#include <string>

#include "platform/device/Clipboard.h"

namespace platform::device {

class MemoryClipboard : public Clipboard {
 public:
  void setText(const std::string& text) override { text_ = text; }
  std::string text() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace platform::device
