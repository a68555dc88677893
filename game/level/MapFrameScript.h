#pragma once
// Puts the minimap camera's picture into its frame on the driving interface. The frame keeps to
// its corner and its size in canvas units, so its place and shape on the screen change with the
// window; the camera's viewport (fractions of the screen) follows it every frame.

#include "platform/core/Component.h"

namespace game::level {

class MapFrameScript : public platform::Component {
 public:
  /// The frame widget the map shows in.
  platform::ObjectRef frame;

  void lateUpdate() override;
};

}  // namespace game::level
