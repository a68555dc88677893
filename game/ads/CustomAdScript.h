#pragma once
// The house ad: a panel that shows one of its pictures, chosen at random, reveals its main
// part two seconds later, and opens the game's own store page when tapped. Either button closes it.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace game::ads {

class CustomAdScript : public platform::Component {
 public:
  /// The part shown 2 s after the start (scene).
  platform::ObjectRef Ad;
  /// The alternative pictures; one of them is activated (scene).
  std::vector<platform::ObjectRef> adImages;
  /// The game's store identifier, the "id" of its store link.
  std::string storeId = "com.limo.weddingdrive";

  /// Activates one picture at random and reveals Ad 2 s of game time later.
  void start() override;
  /// Closes the house ad and opens market://details?id=<storeId>.
  void AdClick();
  /// Closes the house ad.
  void CrossClicked();

 private:
  platform::Sequence ShowAdLater();
};

}  // namespace game::ads
