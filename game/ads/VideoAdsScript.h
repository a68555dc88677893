#pragma once
// The wrapper of the rewarded-video ad network, on the "AdsManager" object: the last fallback
// of every rewarded request and the one network asked before a continue is offered. With no
// video ready it shows the toast "Currently no videos are available! Please try later". A
// rewarded view is answered once with "CallBackMethod": true when it finished, false when it
// was skipped, failed or could not start; plain videos are not answered.

#include <string>

#include "platform/core/Component.h"

namespace platform::ads {
class VideoAdsSdk;
enum class VideoResult;
}  // namespace platform::ads

namespace game::ads {

class VideoAdsScript : public platform::Component {
 public:
  /// The toast shown when no video is ready.
  static constexpr const char* kNoVideoToast = "Currently no videos are available! Please try later";
  /// Placement of plain videos.
  static constexpr const char* kPlainPlacement = "video";

  /// Game id of another platform; not used.
  std::string iosGameId;
  /// Game id the network starts with (template).
  std::string androidGameId;
  /// Placement of rewarded videos (template).
  std::string zoneId;
  /// Start the network in test mode.
  bool enableTestMode = false;
  /// Sender of the last ShowAd; receives "CallBackMethod".
  platform::ObjectRef callSender;

  /// Starts the network once, if it has a game id and works here.
  void start() override;

  /// Stores `sender`; shows a rewarded video (zoneId) or a plain one ("video"), or the toast.
  void ShowAd(platform::ObjectRef sender, bool showRewardedVideo);
  /// The network has a video ready (its default placement).
  bool IsAdAvailable();
  /// How a rewarded view ended.
  void HandleShowResult(platform::ads::VideoResult result);

 private:
  platform::ads::VideoAdsSdk& sdk();
  void answer(bool success);
};

}  // namespace game::ads
