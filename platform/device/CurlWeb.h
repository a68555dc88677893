#pragma once
// Web requests over the network with libcurl: one blocking request at a time, with a total
// timeout, no redirects followed, http and https only.

#include "platform/device/WebRequests.h"

namespace platform::device {

class CurlWeb : public WebRequests {
 public:
  WebResponse get(const std::string& url, float timeoutSeconds, size_t maxBodyBytes) override;
};

}  // namespace platform::device
