#pragma once
// Links on the desktop: handed to the desktop's opener (xdg-open) as its one argument,
// started directly, never through a shell. Finished openers are reaped on later calls and
// when this goes.

#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/device/Links.h"

namespace platform::device {

class SpawnLinks : public Links {
 public:
  SpawnLinks() = default;
  ~SpawnLinks() override;
  SpawnLinks(const SpawnLinks&) = delete;
  SpawnLinks& operator=(const SpawnLinks&) = delete;

  /// Starts the opener with `link`; false when refused or when it cannot start.
  bool open(const std::string& link) override;
  /// The opener's argument vector for `link`: {"xdg-open", link}.
  static std::vector<std::string> arguments(const std::string& link);

 private:
  void reap(bool wait);
  std::vector<pid_t> children_;
};

}  // namespace platform::device
