#include "platform/headless/HeadlessApp.h"

#include "platform/core/Log.h"

namespace platform::headless {

HeadlessApp::HeadlessApp(HeadlessOptions options)
    : options_(std::move(options)), session_(options_, true), driver_(options_) {}

int HeadlessApp::run() {
  if (ran_) {
    const std::string why = "a headless app runs once";
    driver_.refused(why);
    logError("{}", why);
    return kRefused;
  }
  ran_ = true;
  return session_.run(driver_);
}

}  // namespace platform::headless
