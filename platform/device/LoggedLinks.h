#pragma once
// Links in a run without a window: logged and traced as "link" events, never opened.

#include <string>
#include <vector>

#include "platform/device/Links.h"

namespace platform {
class World;
}

namespace platform::device {

class LoggedLinks : public Links {
 public:
  explicit LoggedLinks(World& world) : world_(world) {}
  /// Logs the link (or refuses it, as a real opener would); opens nothing.
  bool open(const std::string& link) override;
  /// The links accepted so far, oldest first.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  World& world_;
  std::vector<std::string> opened_;
};

}  // namespace platform::device
