#include "platform/app/WindowApp.h"

#include "platform/app/WindowDriver.h"

namespace platform::app {

int WindowApp::run() {
  // The driver outlives the session: the world uses its window and sound device to the end.
  WindowDriver driver(options_);
  headless::RunSession session(options_.run, false);
  return session.run(driver);
}

}  // namespace platform::app
