#pragma once
// One of a scene's lists chosen by a stored setting ("SelectedCar", "Controls"), safe against a
// damaged settings file.

#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
}

namespace game::state {

/// Entry `index` of `list`; the first, with a warning naming `who` and `key`, when the stored
/// value points past the list; null, with a warning, when the list is empty.
platform::SceneObject* storedChoice(const std::vector<platform::ObjectRef>& list, int index, std::string_view what,
                                    std::string_view key, std::string_view who);

}  // namespace game::state
