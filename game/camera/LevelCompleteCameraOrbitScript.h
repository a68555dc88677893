#pragma once
// The level-complete camera: when the parking spot activates it, it jumps to the car's
// "LevelCompleteCameraPos" marker, chimes after 1 s and circles the car once, then opens the
// level-complete dialog. The turn rate is the camera's own world x times `xspeed` (degrees per
// second per metre), so the turn only ends where that stays positive: the level's parking
// spot has to lie where the camera's x keeps the sign of `xspeed`.

#include <string>

#include "platform/core/Component.h"
#include "platform/input/Touch.h"

namespace game::device {
class ScreenShotScript;
}

namespace game::camera {

class LevelCompleteCameraOrbitScript : public platform::Component {
 public:
  /// Turn rate per metre of the camera's world x, degrees per second per metre (scene).
  float xspeed = 0;
  /// Not used.
  float yspeed = 0;
  /// Not used.
  platform::input::Touch touch;
  /// Orbit radius, metres.
  float distance = 10;
  /// Orbit centre: the car's "CenterOfMass" marker, taken at each activation.
  platform::ObjectRef target;
  /// Activated once the turn is done (scene).
  platform::ObjectRef levelCompleteDialog;
  /// The snapshot service, used only by TakeASnap (scene).
  platform::Ref<device::ScreenShotScript> screenShotScript;
  /// The cockpit overlay, hidden at activation (scene).
  platform::ObjectRef carInsideView;

  /// Takes the orbit centre and the starting pose, starts the chime, hides the cockpit overlay.
  void onEnable() override;
  /// Turns until the angle reaches 359 degrees, then opens the dialog once.
  void update() override;

  /// Waits 1 s of game time, then plays the audio source on this object.
  platform::Sequence PlaySound();
  /// Waits `delay` seconds, then captures the screen into the level-complete dialog's
  /// "screenShot" picture under the name "/Level<N>Comp.png". Nothing starts it.
  platform::Sequence TakeASnap(float delay);

  /// Orbit angle, degrees; the turn has ended; seconds since activation.
  float angle() const { return x; }
  bool stopped() const { return stopCamera; }
  float elapsed() const { return count; }

 private:
  float x = 0;
  float y = 0;
  bool stopCamera = false;
  float count = 0;
};

}  // namespace game::camera
