#pragma once
// A component whose fields name files of the assets folder that it reads while its scene or
// template builds (a model), after every field is set and before anything wakes. A file that
// is missing or damaged refuses the scene the way a wrong field value does, with the file, the
// object path, the component and the field named, and the running scene untouched.

#include <stdexcept>
#include <string>
#include <utility>

namespace platform::scene {

class SceneFiles;

/// What is wrong with the file a field names; `field` is that field's name.
class AssetFileError : public std::runtime_error {
 public:
  AssetFileError(std::string field, const std::string& reason)
      : std::runtime_error(reason), field(std::move(field)) {}
  std::string field;
};

class ReadsAssetFiles {
 public:
  virtual ~ReadsAssetFiles() = default;
  /// Reads the files the fields name from `files`' assets folder (the objects it makes stay
  /// dormant until the build wakes them). Throws AssetFileError. Called once per build; a
  /// second call does nothing.
  virtual void readAssetFiles(const SceneFiles& files) = 0;
};

}  // namespace platform::scene
