/*
 * Checks web addresses and answers requests from the reachability alone.
 */
#include "platform/device/ReachabilityWeb.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform::device {

bool WebRequests::acceptable(std::string_view url) {
  bool scheme = url.starts_with("http://") || url.starts_with("https://");
  if (!scheme || url.size() <= 8) return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

WebResponse ReachabilityWeb::get(const std::string& url, float /*timeoutSeconds*/, size_t /*maxBodyBytes*/) {
  WebResponse r;
  if (!acceptable(url)) {
    r.error = "not an http or https address";
  } else if (reachability_ && reachability_() == Reachability::NotReachable) {
    r.error = "the internet cannot be reached";
  } else {
    // An empty reachability function also leads here, and so counts as reachable.
    r.received = true;
    r.status = 200;
  }
  // Refused and unreachable addresses are recorded too, so the list shows what was asked for, not
  // what was answered.
  requested_.push_back(url);
  logInfo("web request {}: {}", url, r.received ? "200 (answered without a network)" : r.error);
  if (world_.tracing())
    world_.trace("web", {{"url", url}, {"status", std::to_string(r.status)}, {"error", r.error}});
  return r;
}

}  // namespace platform::device
