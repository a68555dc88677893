#pragma once
// References by name to assets a scene file names: sprites, sounds, materials and templates
// (checked against the asset catalogue when the scene loads), and bound calls (what a button
// or an event trigger calls: an operation by name on a scene object, with one argument).

#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

/// A sprite of the asset catalogue; empty name = none.
struct SpriteRef {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const SpriteRef&) const = default;
};

/// A sound clip of the asset catalogue; empty name = none.
struct SoundRef {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const SoundRef&) const = default;
};

/// A material of the asset catalogue; empty name = none.
struct MaterialRef {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const MaterialRef&) const = default;
};

/// A resource template ("Prefabs/AdsManager"); empty name = none.
struct TemplateRef {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

/// An operation by name on a scene object, with at most one argument. Runs on the target's
/// components that have the operation (or on one named component type), active or not, the
/// way a button calls into a panel it is about to show. The built-in operation "SetActive"
/// (bool) switches the target itself.
struct BoundCall {
  ObjectRef target;
  std::string component;  ///< empty: every component that has `op`
  std::string op;
  Value arg;
  /// Runs the call; a destroyed target does nothing. `traced`: write a "call" trace event
  /// (off where the caller traces the call in its own words, as tween completions do).
  void invoke(bool traced = true) const;
};

using CallList = std::vector<BoundCall>;

/// Runs every call of a list in order.
void invokeAll(const CallList& calls);

}  // namespace platform
