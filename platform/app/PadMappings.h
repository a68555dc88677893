#pragma once
// Gamepad mappings beyond SDL's own: files in the community format (one controller a line,
// "GUID,name,a:b0,b:b1,...,platform:Linux,") from the user's config folder
// ($XDG_CONFIG_HOME/limo/gamecontrollerdb.txt, else ~/.config/limo/gamecontrollerdb.txt) and from
// the file SDL_GAMECONTROLLERCONFIG_FILE names. They are added before SDL's game controller part
// starts, so that pads already plugged in are known at once; SDL's built-in mappings never
// replace them. SDL would read SDL_GAMECONTROLLERCONFIG_FILE itself, silently; the game reads it
// instead, once, and logs what came of each file.

#include <filesystem>
#include <vector>

namespace platform::app {

struct PadMappingFile {
  std::filesystem::path path;
  /// A missing file is not worth a log line (the config folder's, which most players never make).
  bool quietWhenMissing = false;
};

/// The files to read, in order (a later file's mapping of a pad wins): the config folder's, then
/// SDL_GAMECONTROLLERCONFIG_FILE's; the same file only once.
std::vector<PadMappingFile> padMappingFiles();

/// Adds each file's mappings, logging how many each added or why it was refused; returns how many
/// were added in all. Call it before SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); it also keeps
/// SDL from reading SDL_GAMECONTROLLERCONFIG_FILE a second time there.
int addPadMappings(const std::vector<PadMappingFile>& files);

}  // namespace platform::app
