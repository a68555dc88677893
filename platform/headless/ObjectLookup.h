#pragma once
// How scenario steps name objects: a path of names from a root object joined by '/'
// ("Canvas/Dialog/Play"), active or not. A single name that is no root is looked up anywhere in
// the scene: the first active object with that name, else the first inactive one.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/headless/ScenarioStep.h"

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace platform::headless {

/// Finder of the objects scenario steps name.
class ObjectLookup {
 public:
  /// The object at `path`, or null.
  static SceneObject* find(const World& world, std::string_view path);
  /// Why `path` finds nothing: "no object \"A/B/C\": \"A/B\" has no child \"C\"".
  static std::string whyMissing(const World& world, std::string_view path);
  /// The value a step gives, with an `@path` turned into its object; empty with `why` set when
  /// that object is missing.
  static std::optional<Value> resolve(const World& world, const StepValue& value, std::string& why);
};

}  // namespace platform::headless
