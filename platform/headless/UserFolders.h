#pragma once
// The user's standard folders (XDG base and user directories) where the game keeps its private
// data (the stored settings), in a "limo" subfolder, and the pictures it saves, in a "Vorlanix"
// subfolder (the gallery folder's name on the phone):
//   data      $XDG_DATA_HOME/limo, else ~/.local/share/limo
//   pictures  $XDG_PICTURES_DIR/Vorlanix, else the pictures folder named in
//             $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), else ~/Pictures/Vorlanix
// Relative XDG values are ignored, as the XDG rules say.

#include <filesystem>
#include <functional>
#include <optional>

namespace platform::headless {

/// Resolves the standard folders from the environment.
class UserFolders {
 public:
  /// Reads an environment variable (null when unset); std::getenv by default.
  using Env = std::function<const char*(const char*)>;

  /// The private data folder; empty when neither XDG_DATA_HOME nor HOME is usable.
  static std::optional<std::filesystem::path> dataDir(const Env& env = {});
  /// The pictures folder; empty when no variable tells where the home is.
  static std::optional<std::filesystem::path> galleryDir(const Env& env = {});
};

}  // namespace platform::headless
