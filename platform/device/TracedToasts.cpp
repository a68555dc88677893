/*
 * Logs each toast, traces it while the world is tracing, then moves its text into posted_.
 */
#include "platform/device/TracedToasts.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform::device {

void TracedToasts::post(std::string text) {
  logInfo("toast: {}", text);
  if (world_.tracing()) world_.trace("toast", {{"text", text}});
  posted_.push_back(std::move(text));
}

}  // namespace platform::device
