/*
 * Passes the fixed method name InitDagger to the plug-in service at start, with the class name
 * taken from a registered field.
 */
#include "game/device/MyLibCaller.h"

#include "platform/core/Registry.h"
#include "platform/device/Services.h"
#include "platform/ui/Text.h"

namespace game::device {

void MyLibCaller::start() {
  platform::device::Services::of(world()).plugins().call(pluginClass, "InitDagger");
}

LIMO_COMPONENT(MyLibCaller) {
  type.field("txt", &MyLibCaller::txt).field("pluginClass", &MyLibCaller::pluginClass);
}

}  // namespace game::device
