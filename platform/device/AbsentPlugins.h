#pragma once
// The desktop's native plug-ins: there are none, so every call logs that and does nothing.

#include "platform/device/NativePlugins.h"

namespace platform::device {

class AbsentPlugins : public NativePlugins {
 public:
  /// Logs that the plug-in is absent; always false.
  bool call(const std::string& className, const std::string& method) override;
};

}  // namespace platform::device
