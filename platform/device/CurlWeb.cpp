#include "platform/device/CurlWeb.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace platform::device {

namespace {

struct Body {
  std::string* out;
  size_t limit;
  bool cut = false;
};

size_t takeBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  size_t n = size * count;
  size_t room = body->limit - std::min(body->limit, body->out->size());
  body->out->append(data, std::min(n, room));
  if (n > room) {
    // Enough read: stopping here ends the transfer early (reported as a write error).
    body->cut = true;
    return 0;
  }
  return n;
}

}  // namespace

WebResponse CurlWeb::get(const std::string& url, float timeoutSeconds, size_t maxBodyBytes) {
  WebResponse r;
  if (!acceptable(url)) {
    r.error = "not an http or https address";
    return r;
  }
  // Started with the first request: the TLS library it brings up costs a few megabytes that a
  // run without a request never needs.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    r.error = "libcurl could not start a request";
    return r;
  }
  long ms = std::max(1L, std::lround(static_cast<double>(timeoutSeconds) * 1000.0));
  Body body{&r.body, maxBodyBytes};
  char message[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, takeBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
  CURLcode code = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && body.cut)) {
    r.received = status > 0;
    r.status = static_cast<int>(status);
    if (!r.received) r.error = "no response";
  } else {
    r.error = message[0] ? message : curl_easy_strerror(code);
  }
  return r;
}

}  // namespace platform::device
