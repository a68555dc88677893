/*
 * Keeps one listener list and one bound-call list per event type. listeners() maps a type to its
 * list for adding, removing and dispatching alike, and the ids given out carry the type in their
 * remainder by 4.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/core/Registry.h"

namespace platform::ui {

LIMO_COMPONENT(EventTrigger) {
  type.field("pointerDown", &EventTrigger::pointerDown)
      .field("drag", &EventTrigger::drag)
      .field("pointerUp", &EventTrigger::pointerUp);
}

ListenerList<const PointerEvent&>& EventTrigger::listeners(PointerEventType type) {
  switch (type) {
    case PointerEventType::PointerDown:
      return down_;
    case PointerEventType::Drag:
      return drag_;
    case PointerEventType::PointerUp:
      // Leaves the switch for the return below it, which also gives a list for a value that no
      // case names.
      break;
  }
  return up_;
}

int EventTrigger::addListener(PointerEventType type, std::function<void(const PointerEvent&)> fn,
                              Ref<Component> owner) {
  // Ids are unique per list; tag them with the type so removeListener finds the list.
  return listeners(type).add(std::move(fn), owner) * 4 + static_cast<int>(type);
}

// Undoes the tag: list id 5 with type value 1 was handed out as 21, and 21 % 4 is 1, 21 / 4 is 5.
// This holds as long as type values stay below 4.
void EventTrigger::removeListener(int id) { listeners(static_cast<PointerEventType>(id % 4)).remove(id / 4); }

void EventTrigger::removeAllListeners() {
  down_.clear();
  drag_.clear();
  up_.clear();
}

void EventTrigger::dispatch(const PointerEvent& e) {
  if (!isActiveAndEnabled()) return;
  const CallList& calls = e.type == PointerEventType::PointerDown ? pointerDown
                          : e.type == PointerEventType::Drag      ? drag
                                                                  : pointerUp;
  // Tells after the bound calls whether one of them destroyed this component, in which case its
  // listener lists are gone.
  Ref<Component> self(this);
  const CallList copy = calls;  // a call may rewrite the list
  invokeAll(copy);
  if (self) listeners(e.type).invoke(e);
}

}  // namespace platform::ui
