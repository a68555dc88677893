/*
 * Runs the camera sweep at the end of a level. onEnable puts the camera at a marker on the car,
 * hides the inside view and starts a delayed sound. update then circles the target until the angle
 * x reaches 359, when it stops and opens the level-complete dialog. TakeASnap is a separate
 * sequence that passes the dialog's picture and a file name to the screenshot service.
 */
#include "game/camera/LevelCompleteCameraOrbitScript.h"

#include <string>

#include "game/camera/CarMarkers.h"
#include "game/device/ScreenShotScript.h"
#include "game/state/Constansts.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/RawImage.h"

namespace game::camera {

namespace {
constexpr const char* kWho = "LevelCompleteCameraOrbitScript";
}

// Each marker is optional: without the first, target keeps the value it had, and without the
// second, the camera starts from where it stands. The starting position matters beyond looks,
// since the first update takes its turning rate from it.
void LevelCompleteCameraOrbitScript::onEnable() {
  if (platform::SceneObject* com = findCarMarker(world(), "CenterOfMass", kWho)) target = com;
  if (platform::SceneObject* pose = findCarMarker(world(), "LevelCompleteCameraPos", kWho)) {
    transform().setPosition(pose->transform().position());
    transform().setEulerAngles(pose->transform().eulerAngles());
  }
  startSequence(PlaySound());
  if (platform::SceneObject* inside = carInsideView.get()) inside->setActive(false);
}

// The one-second wait suspends only this sequence, so the orbit goes on meanwhile. The audio
// source is looked up after the wait.
platform::Sequence LevelCompleteCameraOrbitScript::PlaySound() {
  co_await platform::waitSeconds(1);
  if (auto* source = getComponent<platform::audio::AudioSource>())
    source->play();
  else
    platform::logWarning("{} on \"{}\": no audio source to play", kWho, object().name());
}

void LevelCompleteCameraOrbitScript::update() {
  if (stopCamera) return;
  float dt = world().time().deltaTime();
  // The rate follows the camera's own world x, not a constant (see the header).
  x += transform().position().x * xspeed * dt;
  y = transform().position().y;
  if (platform::SceneObject* t = target.get()) {
    // The pitch is fixed at 19 degrees; only the yaw changes during the sweep.
    platform::Quat rotation = platform::Quat::euler(19, x, 0);
    transform().setRotation(rotation);
    transform().setPosition(rotation * platform::Vec3{0, 0, -distance} + t->transform().position());
  }
  count += dt;
  // Checked after the camera is placed, so the last angle is still shown. The flag makes later
  // updates return at the top, so the dialog is opened once and not every frame.
  if (x >= 359) {
    stopCamera = true;
    if (platform::SceneObject* dialog = levelCompleteDialog.get())
      dialog->setActive(true);
    else
      platform::logWarning("{} on \"{}\": no level-complete dialog to open", kWho, object().name());
  }
}

platform::Sequence LevelCompleteCameraOrbitScript::TakeASnap(float delay) {
  co_await platform::waitSeconds(delay);
  // Both references are resolved after the delay, because either object could have gone while the
  // sequence was waiting.
  device::ScreenShotScript* shots = screenShotScript.get();
  platform::SceneObject* dialog = levelCompleteDialog.get();
  if (!shots || !dialog) {
    platform::logWarning("{}: no snapshot service or level-complete dialog for the snapshot", kWho);
    co_return;
  }
  // The dialog's picture is its "screenShot" field, read by name so that this camera does not
  // depend on the dialog's type.
  platform::ui::RawImage* picture = nullptr;
  // The search ends at the first component whose field holds a RawImage. A field of that name with
  // another type of value leaves picture null and the search goes on. If none fits, the snapshot
  // is still requested, with a null picture.
  for (const auto& c : dialog->components()) {
    const platform::TypeInfo* info = c->type();
    const platform::FieldInfo* field = info ? info->findField("screenShot") : nullptr;
    if (!field) continue;
    platform::Value v = field->get(*c);
    if (auto* r = std::get_if<platform::Ref<platform::Component>>(&v))
      picture = dynamic_cast<platform::ui::RawImage*>(r->get());
    if (picture) break;
  }
  platform::input::Input& in = world().input();
  // For level 3 this gives "/Level3Comp.png". The same level gives the same name each time.
  std::string name = "/Level" + std::to_string(state::Constansts::levelNum) + "Comp.png";
  // Started as a sequence of its own and not awaited, so this one ends here.
  startSequence(shots->TakeSnapshotAndUse(in.screenWidth(), in.screenHeight(), picture, name));
}

LIMO_COMPONENT(LevelCompleteCameraOrbitScript) {
  type.field("xspeed", &LevelCompleteCameraOrbitScript::xspeed)
      .field("yspeed", &LevelCompleteCameraOrbitScript::yspeed)
      .field("distance", &LevelCompleteCameraOrbitScript::distance)
      .field("target", &LevelCompleteCameraOrbitScript::target)
      .field("levelCompleteDialog", &LevelCompleteCameraOrbitScript::levelCompleteDialog)
      .field("screenShotScript", &LevelCompleteCameraOrbitScript::screenShotScript)
      .field("carInsideView", &LevelCompleteCameraOrbitScript::carInsideView);
}

}  // namespace game::camera
