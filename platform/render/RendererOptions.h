#pragma once
// How a renderer is set up.

#include <filesystem>

namespace platform::render {

struct RendererOptions {
  /// Folder that catalogue "file" entries are relative to (empty: the build's assets).
  std::filesystem::path assetsDir;
};

}  // namespace platform::render
