/*
 * Gathers the candidate mapping files and hands them to SDL one by one. padMappingFiles only
 * builds paths and does not ask that they exist; addPadMappings checks each, skips what it cannot
 * use and sums what SDL reports as added. One bad file does not stop those after it.
 */
#include "platform/app/PadMappings.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace platform::app {

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Lines that could be mappings: neither empty nor comments.
int mappingLines(const fs::path& file) {
  std::ifstream in(file);
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    // With \r in the set, a blank line in a file with CRLF endings is not counted as a mapping.
    size_t at = line.find_first_not_of(" \t\r");
    if (at != std::string::npos && line[at] != '#') ++n;
  }
  return n;
}

}  // namespace

std::vector<PadMappingFile> padMappingFiles() {
  std::vector<PadMappingFile> out;
  // The config folder as the XDG rules have it: XDG_CONFIG_HOME only when absolute.
  fs::path config;
  if (std::string x = env("XDG_CONFIG_HOME"); !x.empty() && fs::path(x).is_absolute())
    config = x;
  else if (std::string h = env("HOME"); !h.empty() && fs::path(h).is_absolute())
    config = fs::path(h) / ".config";
  if (!config.empty()) out.push_back({config / "limo" / "gamecontrollerdb.txt", true});
  if (std::string named = env("SDL_GAMECONTROLLERCONFIG_FILE"); !named.empty()) {
    std::error_code ec;
    // Compares the files themselves, so a link or another spelling of the path counts as the same.
    // If neither file exists this is an error, same stays false, and the named file is listed too,
    // to get the warning the quiet entry does not give.
    bool same = !out.empty() && fs::equivalent(out.front().path, named, ec) && !ec;
    if (!same) out.push_back({named, false});
  }
  return out;
}

int addPadMappings(const std::vector<PadMappingFile>& files) {
  // SDL would read the file again when its game controller part starts.
  SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "", SDL_HINT_OVERRIDE);
  int total = 0;
  for (const PadMappingFile& f : files) {
    std::error_code ec;
    fs::file_status st = fs::status(f.path, ec);
    if (!fs::exists(st)) {
      if (!f.quietWhenMissing)
        logWarning("gamepad mappings: {} was not read: there is no such file", f.path.string());
      continue;
    }
    if (!fs::is_regular_file(st)) {
      logWarning("gamepad mappings: {} was not read: it is not a file", f.path.string());
      continue;
    }
    int added = SDL_GameControllerAddMappingsFromFile(f.path.c_str());
    if (added < 0) {
      logWarning("gamepad mappings: {} was not read: {}", f.path.string(), SDL_GetError());
      continue;
    }
    int lines = mappingLines(f.path);
    if (added == lines)
      logInfo("gamepad mappings: {} added {}", f.path.string(), added);
    else
      logInfo(
          "gamepad mappings: {} added {} of its {} lines (the others are for other systems, known already or "
          "not understood)",
          f.path.string(), added, lines);
    total += added;
  }
  return total;
}

}  // namespace platform::app
