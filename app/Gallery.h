#pragma once
// `limo --headless --render --gallery-shots DIR`: every screen and view a player meets, as
// named PNGs. The gallery's scenarios (assets/gallery/*.txt) walk the game as a player would and
// take their `shot`s; each runs as its own headless process (a fresh game, fresh stored settings)
// at each of the gallery's window sizes, into DIR/<W>x<H>/. Every shot is checked as it is taken
// (see platform/headless/ShotChecks.h); the gallery fails when any check of any run fails.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct GallerySize {
  int width, height;
  std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

struct GalleryOptions {
  std::filesystem::path outDir;
  std::filesystem::path assetsDir;
  /// This executable, started once per scenario and size.
  std::filesystem::path executable;
  uint64_t seed = 1;
  /// The sizes to shoot at (default: 16:9, 4:3 and 21:9).
  std::vector<GallerySize> sizes{{1280, 720}, {1024, 768}, {1680, 720}};
  /// Runs at a time.
  int jobs = 2;
};

/// The gallery's scenario files, in name order; empty with `why` set when there are none.
std::vector<std::filesystem::path> galleryScenarios(const std::filesystem::path& assetsDir, std::string& why);

/// Runs the gallery; returns the exit status (0 every run passed, 1 a check failed, 2 the
/// gallery could not start).
int runGallery(const GalleryOptions& options);

}  // namespace app
