#pragma once
// Asks the native plug-in (a library outside the game, named by a setting) to initialise
// itself before the first frame. The desktop has no such plug-in: the call only logs that.

#include <string>

#include "platform/core/Component.h"

namespace platform::ui {
class Text;
}

namespace game::device {

class MyLibCaller : public platform::Component {
 public:
  /// A text widget of the scene; not used.
  platform::Ref<platform::ui::Text> txt;
  /// Fully qualified class name of the plug-in.
  std::string pluginClass = "com.limo.nativeplugin.PluginBridge";

  /// Asks the plug-in to run "InitDagger".
  void start() override;
};

}  // namespace game::device
