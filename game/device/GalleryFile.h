#pragma once
// Pictures saved to the gallery folder: named "Vorlanix" + the local date and time as
// MMddyyyyHHmmss + ".png" (the data is JPEG whatever the name says, as on the phone), so two
// saves within one second share a name and the second replaces the first.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game::device {

class GalleryFile {
 public:
  /// "Vorlanix02012025090507.png" for 1 February 2025, 09:05:07 (`when` in local time).
  static std::string fileName(const std::tm& when);
  /// Writes `bytes` to `folder`/fileName(`when`), making the folder when it is missing and
  /// replacing a file of that name. The path written, or nullopt with the reason in `error`
  /// (nothing of a half-written file is left).
  static std::optional<std::filesystem::path> save(const std::filesystem::path& folder, const std::tm& when,
                                                   const std::vector<uint8_t>& bytes, std::string& error);
  /// The device's local date and time now.
  static std::tm localNow();
};

}  // namespace game::device
