#pragma once
// A screen opened over another (the options, the controls card) that the back key closes: the
// screens under it leave the back key alone while one is open (see anyOpen), and it closes
// itself after the frame's updates, so that none of them sees it closed in the same frame. It
// stays open while the bindings table waits for a key (Escape cancels the wait instead).

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace platform::audio {
class AudioSource;
}

namespace game::menus {

class BackKeyOwner : public platform::Component {
 public:
  /// Click sound of the close (scene).
  platform::Ref<platform::audio::AudioSource> buttonSound;

  void lateUpdate() override;
  /// Closes the screen (its object goes inactive), with the click.
  void Close();

  /// True while such a screen is open in `world`.
  static bool anyOpen(platform::World& world);
};

}  // namespace game::menus
