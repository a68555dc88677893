/*
 * Builds its scene in code, so the manager can be tested without loading a scene file. The
 * constructor creates the objects, wires the manager's references and runs one frame; tests then
 * change state through the public pointers and step time with `frame` or `tap`. The static level
 * state is reset at both ends of a rig's life, so flags set by one test do not reach the next.
 */
#pragma once
// The camera objects of a level in miniature: a car with its markers, "Main Camera" with the
// five views' components and the manager, the two control layouts, the cockpit overlay, the
// decorations, the objective dialog and a pause screen that records what it is sent.

#include <string>
#include <vector>

#include "game/camera/CamSmoothFollowScript.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraOrbitScript.h"
#include "game/camera/RCCCameraOrbit.h"
#include "game/camera/TopViewCameraScript.h"
#include "game/state/Constansts.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace camera_test {

constexpr float kFrame = 1.0f / 60;

/// Records the pause screen's messages.
struct PauseRecorder : platform::Component {
  // Messages in order of arrival. Nothing clears the list, so it covers the rig's whole life.
  std::vector<std::string> received;
  void PauseClicked() { received.push_back("PauseClicked"); }
  void ResumeClicked() { received.push_back("ResumeClicked"); }
};

struct CameraRig {
  // The pointers below refer to objects in this world and must not be used after the rig is gone.
  // Without a car, `car`, `com`, `cockpit` and `bonnet` stay null.
  platform::World world;
  platform::SceneObject* car = nullptr;
  platform::SceneObject* com = nullptr;
  platform::SceneObject* cockpit = nullptr;
  platform::SceneObject* bonnet = nullptr;
  platform::SceneObject* camObject = nullptr;
  platform::render::Camera* camera = nullptr;
  game::camera::CamSmoothFollowScript* follow = nullptr;
  game::camera::TopViewCameraScript* top = nullptr;
  game::camera::CameraOrbitScript* touchOrbit = nullptr;
  game::camera::CameraManager* manager = nullptr;
  platform::SceneObject* buttons = nullptr;
  platform::SceneObject* wheel = nullptr;
  platform::SceneObject* innerView = nullptr;
  platform::SceneObject* decorations = nullptr;
  platform::SceneObject* objective = nullptr;
  platform::SceneObject* pause = nullptr;
  PauseRecorder* pauseRecorder = nullptr;

  /// Builds the objects (the car standing at `carAt`) and runs the first frame.
  explicit CameraRig(platform::Vec3 carAt = {0, 0, 0}, bool withCar = true) {
    // Comes first, so that no component starts up with flags left by an earlier test.
    game::state::Constansts::resetForTests();
    if (withCar) {
      car = &world.createObject("Limousine");
      car->setTag("Car");
      car->transform().setPosition(carAt);
      com = &marker("COM", {0, 0.42f, 0.1f});
      cockpit = &marker("CockpitCamera", {-0.4f, 1.45f, 1.1f});
      bonnet = &marker("BonnetCamera", {0, 1.35f, 2.3f});
      marker("WheelCamera", {1.25f, 0.6f, 0.9f});
      // A pitch of 5 degrees keeps the cockpit rotation check from passing with an unrotated
      // camera.
      cockpit->transform().setLocalEulerAngles({5, 0, 0});
    }
    camObject = &world.createObject("Main Camera");
    camObject->transform().setPosition(carAt + platform::Vec3{0, 5, -10});
    camera = &camObject->addComponent<platform::render::Camera>();
    // Deliberately unlike the 60 expected after every press, so the test can tell that the manager
    // sets it.
    camera->fieldOfView = 45;
    follow = &camObject->addComponent<game::camera::CamSmoothFollowScript>();
    top = &camObject->addComponent<game::camera::TopViewCameraScript>();
    // Only the follow script stays enabled, which matches view 0, the chase.
    top->setEnabled(false);
    touchOrbit = &camObject->addComponent<game::camera::CameraOrbitScript>();
    touchOrbit->setEnabled(false);
    manager = &camObject->addComponent<game::camera::CameraManager>();

    platform::SceneObject& controls = world.createObject("Controls");
    buttons = &world.createObject("Buttons", &controls.transform());
    wheel = &world.createObject("SteeringWheel", &controls.transform());
    wheel->setActive(false);
    innerView = &world.createObject("Car Inside");
    innerView->setActive(false);
    decorations = &world.createObject("Decorations");
    objective = &world.createObject("ObjectiveDialog");
    objective->setActive(false);
    pause = &world.createObject("PauseScreen");
    pauseRecorder = &pause->addComponent<PauseRecorder>();
    pause->setActive(false);

    // Wired before the first frame, so the manager does not run its first update without them.
    manager->controls = &controls;
    manager->innerView = innerView;
    manager->carDecorations = decorations;
    manager->objDialog = objective;
    manager->pauseDialog = pause;
    frame();
  }
  ~CameraRig() { game::state::Constansts::resetForTests(); }

  // Needs `car` to be set, as it dereferences it for the parent. `local` is relative to the car:
  // with the car unrotated at {20, 0, 5}, the cockpit marker lands at {19.6, 1.45, 6.1}.
  platform::SceneObject& marker(const char* name, platform::Vec3 local) {
    platform::SceneObject& m = world.createObject(name, &car->transform());
    m.transform().setLocalPosition(local);
    return m;
  }
  void frame() { world.frame(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  /// A key tapped: down in the next frame, up in the one after.
  void tap(const std::string& key) {
    // The key must be down for a whole frame to be noticed, so each tap also advances the world by
    // two frames.
    world.input().scripted().pressKey(key);
    frame();
    world.input().scripted().releaseKey(key);
    frame();
  }
};

}  // namespace camera_test
