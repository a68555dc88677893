/*
 * Names a picture by its time and writes its bytes to the gallery folder, reporting failure
 * through `error` and an empty result.
 */
#include "game/device/GalleryFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace game::device {

std::string GalleryFile::fileName(const std::tm& when) {
  // std::tm counts months from 0 and years from 1900, so 1 and 125 become 02 and 2025.
  return fmt::format("Vorlanix{:02}{:02}{:04}{:02}{:02}{:02}.png", when.tm_mon + 1, when.tm_mday,
                     when.tm_year + 1900, when.tm_hour, when.tm_min, when.tm_sec);
}

std::optional<std::filesystem::path> GalleryFile::save(const std::filesystem::path& folder,
                                                       const std::tm& when, const std::vector<uint8_t>& bytes,
                                                       std::string& error) {
  if (folder.empty()) {
    error = "no gallery folder is known (no home folder and no --gallery-dir)";
    return std::nullopt;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      error = fmt::format("cannot make the folder {}: {}", folder.string(), ec.message());
      return std::nullopt;
    }
  }
  std::filesystem::path file = folder / fileName(when);
  // Cleared so that a failure that sets no errno reads as 0 and is reported as EIO below.
  errno = 0;
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    error = fmt::format("cannot write {}: {}", file.string(), std::strerror(errno));
    return std::nullopt;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  int writeErr = errno;
  // Buffered bytes may reach the disk only on closing, so a full disk can show up first here. An
  // earlier write error keeps its own code.
  if (std::fclose(out) != 0 && ok) {
    ok = false;
    writeErr = errno;
  }
  if (!ok) {
    error = fmt::format("cannot write {}: {}", file.string(), std::strerror(writeErr ? writeErr : EIO));
    // The error_code form does not throw, and `error` already holds the write's reason.
    std::filesystem::remove(file, ec);
    return std::nullopt;
  }
  return file;
}

std::tm GalleryFile::localNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace game::device
