#pragma once
// Hands a widget's pointer events to bound calls and C++ listeners: pointer down, drag (each
// frame a pointer that went down here moves, wherever it is) and pointer up (where the
// pointer lifts, wherever that is). Bound calls run first, then listeners, in the order added.

#include <functional>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/ui/ListenerList.h"
#include "platform/ui/PointerEvent.h"

namespace platform::ui {

class EventTrigger : public Component {
 public:
  CallList pointerDown;
  CallList drag;
  CallList pointerUp;

  /// Adds a C++ listener for events of `type` (skipped once `owner`, if given, is destroyed);
  /// returns its id.
  int addListener(PointerEventType type, std::function<void(const PointerEvent&)> fn,
                  Ref<Component> owner = {});
  void removeListener(int id);
  void removeAllListeners();
  /// Delivers `e` to the calls and listeners of its type (nothing while inactive or disabled).
  void dispatch(const PointerEvent& e);

 private:
  ListenerList<const PointerEvent&>& listeners(PointerEventType type);
  ListenerList<const PointerEvent&> down_, drag_, up_;
};

}  // namespace platform::ui
