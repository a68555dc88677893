#pragma once
// The rewarded-video ad network, keyed by a game id, showing videos by placement id. It keeps
// an ad ready by itself once initialised. A show's result handler, if given, is called once
// on the frame loop with how the video ended.

#include <functional>
#include <optional>
#include <string>

namespace platform::ads {

/// How a video ended.
enum class VideoResult { Failed, Skipped, Finished };

/// Options of one show.
struct VideoShowOptions {
  /// Told how the video ended; empty: nobody is told.
  std::function<void(VideoResult)> resultCallback;
};

class VideoAdsSdk {
 public:
  virtual ~VideoAdsSdk() = default;
  /// The network works on this platform.
  virtual bool isSupported() const = 0;
  /// initialize has been called (and not refused).
  virtual bool isInitialized() const = 0;
  /// Starts the network for `gameId`, with test ads when `testMode`.
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  /// An ad of the default placement is ready.
  virtual bool isReady() const = 0;
  /// Shows placement `placementId` (none: the default placement).
  virtual void show(const std::optional<std::string>& placementId, VideoShowOptions options = {}) = 0;
};

}  // namespace platform::ads
