#include "platform/device/CurlWeb.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>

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

// libcurl, opened with the first request: with the TLS, name-lookup and compression libraries
// it brings along it costs some 5 MB of memory, which a run that never asks for a page (most
// of them) does not pay.
struct Curl {
  CURLcode (*globalInit)(long);
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyPerform)(CURL*);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  void (*easyCleanup)(CURL*);
  const char* (*easyStrerror)(CURLcode);
  std::string error;  ///< why it could not be opened; empty when it is ready

  Curl() {
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      error = std::string("libcurl cannot be opened: ") + (why ? why : "unknown reason");
      return;
    }
    bool found = true;
    auto take = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      found = found && fn;
    };
    take(globalInit, "curl_global_init");
    take(easyInit, "curl_easy_init");
    take(easySetopt, "curl_easy_setopt");
    take(easyPerform, "curl_easy_perform");
    take(easyGetinfo, "curl_easy_getinfo");
    take(easyCleanup, "curl_easy_cleanup");
    take(easyStrerror, "curl_easy_strerror");
    if (!found)
      error = "libcurl lacks a function it should have";
    else if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      error = "libcurl could not start";
    // The library stays open for the rest of the run.
  }
};

const Curl& curl() {
  static const Curl opened;
  return opened;
}

}  // namespace

WebResponse CurlWeb::get(const std::string& url, float timeoutSeconds, size_t maxBodyBytes) {
  WebResponse r;
  if (!acceptable(url)) {
    r.error = "not an http or https address";
    return r;
  }
  const Curl& lib = curl();
  if (!lib.error.empty()) {
    r.error = lib.error;
    return r;
  }
  std::unique_ptr<CURL, void (*)(CURL*)> handle(lib.easyInit(), lib.easyCleanup);
  if (!handle) {
    r.error = "libcurl could not start a request";
    return r;
  }
  long ms = std::max(1L, std::lround(static_cast<double>(timeoutSeconds) * 1000.0));
  Body body{&r.body, maxBodyBytes};
  char message[CURL_ERROR_SIZE] = {};
  CURL* c = handle.get();
  lib.easySetopt(c, CURLOPT_URL, url.c_str());
  lib.easySetopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easySetopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  lib.easySetopt(c, CURLOPT_NOSIGNAL, 1L);
  lib.easySetopt(c, CURLOPT_TIMEOUT_MS, ms);
  lib.easySetopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms);
  lib.easySetopt(c, CURLOPT_WRITEFUNCTION, takeBody);
  lib.easySetopt(c, CURLOPT_WRITEDATA, &body);
  lib.easySetopt(c, CURLOPT_ERRORBUFFER, message);
  CURLcode code = lib.easyPerform(c);
  long status = 0;
  lib.easyGetinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && body.cut)) {
    r.received = status > 0;
    r.status = static_cast<int>(status);
    if (!r.received) r.error = "no response";
  } else {
    r.error = message[0] ? message : lib.easyStrerror(code);
  }
  return r;
}

}  // namespace platform::device
