#pragma once
// The native-ad panel of a scene (the loading screen): fills its pictures and texts from the
// ad it is handed, registers them with the network and shows the panel, in the frame after
// the hand-over. An ad without a main picture is not shown. On a tablet the panel is drawn
// at three quarters of its size.

#include <memory>

#include "platform/core/Component.h"

namespace platform::ads {
class NativeAd;
}
namespace platform::ui {
class RawImage;
class Text;
}  // namespace platform::ui

namespace game::ads {

class AdmobNativeAd : public platform::Component {
 public:
  /// The ad to display.
  std::shared_ptr<platform::ads::NativeAd> adNative;
  /// An ad was handed over and is displayed in the next frame.
  bool canShow = false;
  /// The visible panel, activated once filled.
  platform::ObjectRef nativeAdPanel;
  /// Pictures: the ad-choices logo, the first main picture, the icon.
  platform::Ref<platform::ui::RawImage> adChoices;
  platform::Ref<platform::ui::RawImage> adImage;
  platform::Ref<platform::ui::RawImage> adIcon;
  /// Texts: headline, body, advertiser, call to action.
  platform::Ref<platform::ui::Text> adHeadline;
  platform::Ref<platform::ui::Text> adBodyText;
  platform::Ref<platform::ui::Text> adAdvertiser;
  platform::Ref<platform::ui::Text> adCallToAction;

  /// Takes the ad to display next frame (scaling the panel to 0.75 on a tablet).
  void SetupAd(std::shared_ptr<platform::ads::NativeAd> m_adNative);
  /// Displays an ad handed over since the last frame.
  void update() override;
};

}  // namespace game::ads
