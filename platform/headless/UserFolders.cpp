/*
 * Works out where the game's data and saved pictures belong from environment variables and, for
 * pictures, the desktop's user-dirs.dirs file. Each lookup tries its sources in order and takes
 * the first that gives an absolute path. Nothing is created on disk here, and an empty result
 * means that no source gave a base folder.
 */
#include "platform/headless/UserFolders.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace platform::headless {

namespace {

// Unset, empty and relative values all come back as empty, so callers can move on to their next
// source with one test. Without an `env` function the real environment is read.
std::optional<std::filesystem::path> absoluteVar(const UserFolders::Env& env, const char* name) {
  const char* v = env ? env(name) : std::getenv(name);
  if (!v || !*v) return std::nullopt;
  std::filesystem::path p(v);
  if (!p.is_absolute()) return std::nullopt;
  return p;
}

// The XDG_PICTURES_DIR line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<std::filesystem::path> picturesFromUserDirs(const std::filesystem::path& file,
                                                          const std::filesystem::path& home) {
  std::ifstream in(file);
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.rfind("$HOME", 0) == 0) {
      std::string rest = v.substr(5);
      // The slash must go because joining an absolute path replaces the left side: home /
      // "/Pictures" would be "/Pictures", not a folder under home.
      if (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
      return rest.empty() ? home : home / rest;
    }
    std::filesystem::path p(v);
    if (p.is_absolute()) return p;
  }
  return std::nullopt;
}

// The game's folder among the user's pictures, named as on the phone.
constexpr const char* kGalleryFolder = "Vorlanix";

}  // namespace

std::optional<std::filesystem::path> UserFolders::dataDir(const Env& env) {
  if (auto xdg = absoluteVar(env, "XDG_DATA_HOME")) return *xdg / "limo";
  if (auto home = absoluteVar(env, "HOME")) return *home / ".local" / "share" / "limo";
  return std::nullopt;
}

std::optional<std::filesystem::path> UserFolders::galleryDir(const Env& env) {
  if (auto xdg = absoluteVar(env, "XDG_PICTURES_DIR")) return *xdg / kGalleryFolder;
  // From here on a home is needed, even if XDG_CONFIG_HOME is set, since the file's entries may
  // start with $HOME.
  auto home = absoluteVar(env, "HOME");
  if (!home) return std::nullopt;
  auto config = absoluteVar(env, "XDG_CONFIG_HOME");
  std::filesystem::path dirs = (config ? *config : *home / ".config") / "user-dirs.dirs";
  if (auto pictures = picturesFromUserDirs(dirs, *home)) return *pictures / kGalleryFolder;
  return *home / "Pictures" / kGalleryFolder;
}

}  // namespace platform::headless
