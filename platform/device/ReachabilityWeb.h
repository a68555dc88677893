#pragma once
// Web requests answered without a network (runs without a window, tests): while the device's
// reachability says the internet can be reached, every acceptable address answers 200 with an
// empty body; otherwise nothing arrives. Each request is logged and traced as a "web" event.

#include <functional>
#include <string>
#include <vector>

#include "platform/device/Reachability.h"
#include "platform/device/WebRequests.h"

namespace platform {
class World;
}

namespace platform::device {

class ReachabilityWeb : public WebRequests {
 public:
  /// `reachability` tells, at each request, whether the internet can be reached.
  ReachabilityWeb(World& world, std::function<Reachability()> reachability)
      : world_(world), reachability_(std::move(reachability)) {}
  WebResponse get(const std::string& url, float timeoutSeconds, size_t maxBodyBytes) override;
  /// Every address asked for, oldest first.
  const std::vector<std::string>& requested() const { return requested_; }

 private:
  World& world_;
  std::function<Reachability()> reachability_;
  std::vector<std::string> requested_;
};

}  // namespace platform::device
