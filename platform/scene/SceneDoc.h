#pragma once
// A scene or template file, parsed and checked once: JSON syntax, the shape of every object,
// component types and field names against the registry. Field values are read later, when the
// objects are built (they need the built objects to resolve references).
//
//   scene file     {"scene": "Level", "objects": [object, ...]}
//   template file  {"template": "Prefabs/Coin", "object": object}

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ObjectSpec.h"

namespace platform::scene {

class SceneDoc {
 public:
  enum class Kind { Scene, Template };

  /// Parses `text`, the file shown as `file` in messages, expected to be the scene or template
  /// `name`. Throws std::runtime_error naming the file (with line and column for a syntax error),
  /// the object path and the field.
  static std::unique_ptr<SceneDoc> parse(std::string_view text, std::string file, std::string name,
                                         Kind kind);

  SceneDoc(const SceneDoc&) = delete;
  SceneDoc& operator=(const SceneDoc&) = delete;
  ~SceneDoc();

  /// The file as shown in messages ("assets/scenes/Level.json").
  const std::string& file() const { return file_; }
  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  /// A scene's root objects in order; a template's single root object.
  const std::vector<ObjectSpec>& roots() const { return roots_; }

 private:
  SceneDoc() = default;
  std::string file_;
  std::string name_;
  Kind kind_ = Kind::Scene;
  std::unique_ptr<nlohmann::json> json_;  ///< owns the values the specs point into
  std::vector<ObjectSpec> roots_;
};

/// True when `name` is usable as a scene or template name: segments split by '/', none empty,
/// ".", ".." or holding a backslash (so a name cannot reach outside its folder).
bool isValidAssetName(std::string_view name);

}  // namespace platform::scene
