#include "platform/device/Services.h"

#include <typeindex>

#include "platform/device/AbsentPlugins.h"
#include "platform/device/LoggedLinks.h"
#include "platform/device/MemoryClipboard.h"
#include "platform/device/TracedToasts.h"

namespace platform::device {

Services& Services::of(World& world) {
  WorldSystem& s = world.ownedSystem(typeid(Services), [&world] { return std::make_unique<Services>(world); });
  return static_cast<Services&>(s);
}

Services::Services(World& world)
    : world_(world),
      toasts_(std::make_unique<TracedToasts>(world)),
      clipboard_(std::make_unique<MemoryClipboard>()),
      links_(std::make_unique<LoggedLinks>(world)),
      plugins_(std::make_unique<AbsentPlugins>()) {}

void Services::runOnUiThread(std::function<void()> fn) { world_.atEndOfFrame(std::move(fn)); }

}  // namespace platform::device
