#pragma once
// How a renderer is set up.

#include <filesystem>

namespace platform::render {

struct RendererOptions {
  /// Folder that catalogue "file" entries are relative to (empty: the build's assets).
  std::filesystem::path assetsDir;
  /// Draw a frame only when a capture asks for it (a run that only takes screenshots spends no
  /// time on the frames between them).
  bool drawOnlyForCaptures = false;
};

}  // namespace platform::render
