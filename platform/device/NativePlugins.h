#pragma once
// Calls into a native plug-in of the device by class name (an Android library outside the
// game). The desktop has none.

#include <string>

namespace platform::device {

class NativePlugins {
 public:
  virtual ~NativePlugins() = default;
  /// Asks class `className` to run its parameterless operation `method`; false when the
  /// plug-in is not there.
  virtual bool call(const std::string& className, const std::string& method) = 0;
};

}  // namespace platform::device
