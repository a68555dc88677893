#pragma once
// Blocking web requests for the game's few needs (a connectivity test, a short page read).
// Each request is given up after its timeout, so a dead network cannot hold a frame for long.
// Only http and https addresses of printable characters are accepted.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::device {

/// What a request brought back.
struct WebResponse {
  /// A response arrived (its status line was read).
  bool received = false;
  /// Its HTTP status code; 0 when nothing arrived.
  int status = 0;
  /// The start of its body, at most the bytes asked for.
  std::string body;
  /// Why nothing arrived; empty when something did.
  std::string error;
};

class WebRequests {
 public:
  virtual ~WebRequests() = default;
  /// GETs `url` and waits for the answer, at most `timeoutSeconds` (> 0) in all; reads at most
  /// `maxBodyBytes` of the body (0: the status only).
  virtual WebResponse get(const std::string& url, float timeoutSeconds, size_t maxBodyBytes) = 0;

  /// True for an http:// or https:// address of printable characters without blanks.
  static bool acceptable(std::string_view url);
};

}  // namespace platform::device
