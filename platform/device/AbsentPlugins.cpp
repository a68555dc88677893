/*
 * Turns each plug-in request into one log line and a false result, looking nothing up.
 */
#include "platform/device/AbsentPlugins.h"

#include "platform/core/Log.h"

namespace platform::device {

bool AbsentPlugins::call(const std::string& className, const std::string& method) {
  logInfo("native plug-in \"{}\" is absent on this platform: {} not called", className, method);
  // No branch precedes this, so even empty names get the same answer.
  return false;
}

}  // namespace platform::device
