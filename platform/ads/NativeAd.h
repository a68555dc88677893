#pragma once
// A loaded native ad: texts and pictures the game lays out in its own panel, and the
// objects of that panel registered with the network so it can count the impression and
// route clicks. Pictures are texture names (empty: none).

#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace platform::ads {

class NativeAd {
 public:
  virtual ~NativeAd() = default;
  /// The ad's texts.
  virtual std::string headline() const = 0;
  virtual std::string body() const = 0;
  virtual std::string advertiser() const = 0;
  virtual std::string callToAction() const = 0;
  /// The main pictures, first one first; empty when the ad has none.
  virtual std::vector<std::string> mainImages() const = 0;
  /// The ad-choices logo and the icon.
  virtual std::string adChoicesLogo() const = 0;
  virtual std::string icon() const = 0;

  /// The objects showing the main pictures; true when the network took them.
  virtual bool registerImageObjects(const std::vector<ObjectRef>& objects) = 0;
  /// The objects showing the logo, icon and texts; true when the network took each.
  virtual bool registerAdChoicesLogoObject(ObjectRef object) = 0;
  virtual bool registerIconObject(ObjectRef object) = 0;
  virtual bool registerHeadlineObject(ObjectRef object) = 0;
  virtual bool registerBodyObject(ObjectRef object) = 0;
  virtual bool registerAdvertiserObject(ObjectRef object) = 0;
  virtual bool registerCallToActionObject(ObjectRef object) = 0;
  /// Releases the ad.
  virtual void destroy() = 0;
};

}  // namespace platform::ads
