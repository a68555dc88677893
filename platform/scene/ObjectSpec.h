#pragma once
// One object of a parsed scene or template file: what to create (name, tag, active flag, local
// pose, components with their registered types) and the field values still as JSON, read by
// each field's own loader when the object is built. Made and checked by SceneDoc.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
struct TypeInfo;
struct FieldInfo;
}  // namespace platform

namespace platform::scene {

/// A field named in the file and its value (points into the owning SceneDoc's JSON).
struct FieldValue {
  const FieldInfo* field = nullptr;
  const nlohmann::json* value = nullptr;
};

/// A component to add: its registered type, enabled flag and field values in file order.
struct ComponentSpec {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<FieldValue> fields;
};

/// Field values an instance sets on the first component of a type on the template's root.
struct ComponentOverride {
  const TypeInfo* type = nullptr;
  std::vector<FieldValue> fields;
};

/// An object of the file. With `templateName` set it instances that template here; the
/// optional values then override the template root's own, and `components` / `children`
/// are added after the template's.
struct ObjectSpec {
  std::string name;  ///< empty only for an instance that keeps the template root's name
  std::string templateName;
  std::optional<std::string> tag;
  std::optional<bool> active;
  std::optional<Vec3> position;
  std::optional<Vec3> rotation;  ///< local Euler angles, degrees
  std::optional<Vec3> scale;
  bool survivesLoads = false;
  std::vector<ComponentSpec> components;
  std::vector<ComponentOverride> overrides;
  std::vector<ObjectSpec> children;
};

}  // namespace platform::scene
