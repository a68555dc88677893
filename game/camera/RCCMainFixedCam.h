#pragma once
// A set of trackside cameras (its children, each with a Camera, optionally an AudioListener
// and an RCCChildFixedCam). While it tracks, the first camera in child order within
// `distanceLimit` of the car shows it in place of the main camera, zooming in as the car gets
// farther: `maximumFOV` close by, `minimumFOV` from half the limit on. With the car out of
// reach of all of them the main camera shows again.
//
// It tracks while `canTrackNow` is set and, when the main camera has a switcher
// (RCCCamManager), only while the switcher is in its trackside view; out of reach of every
// camera it hands the switcher back to the chase view. Without a switcher the cameras take over
// whenever the car comes near.

#include <vector>

#include "platform/core/Component.h"

namespace platform::audio {
class AudioListener;
}
namespace platform::render {
class Camera;
}

namespace game::camera {

class RCCCamManager;
class RCCChildFixedCam;

class RCCMainFixedCam : public platform::Component {
 public:
  /// Per child with a camera, in child order: its camera, listener and look-at component (the
  /// last two may be empty). Taken at start.
  std::vector<platform::Ref<platform::render::Camera>> cams;
  std::vector<platform::Ref<platform::audio::AudioListener>> listeners;
  std::vector<platform::Ref<RCCChildFixedCam>> childCams;
  /// The main camera's switcher, taken at start (may be empty).
  platform::Ref<RCCCamManager> switcher;
  /// Distance from each camera to the car at the last tracking pass, metres.
  std::vector<float> distances;
  /// Trackside cameras showing after the last pass (0 or 1).
  int totalActiveCams = 0;
  /// The car (scene).
  platform::ObjectRef player;
  /// The main camera (scene) and its listener (taken at start).
  platform::Ref<platform::render::Camera> mainCamera;
  platform::Ref<platform::audio::AudioListener> mainListener;
  /// Whether the trackside cameras may take over (scene).
  bool canTrackNow = false;
  /// Reach of a trackside camera, metres (> 0).
  float distanceLimit = 100;
  /// Field of view far off and close by, degrees.
  float minimumFOV = 20;
  float maximumFOV = 60;
  /// Editor display only.
  bool drawGizmos = true;

  /// Collects the children's cameras and switches them all off.
  void start() override;
  /// Tracks, or leaves the picture to the main camera.
  void update() override;

  /// Switches every look-at component off and hands it the car.
  void Act();

 private:
  bool tracking() const;
  void track(float dt);
  void release();
  void showChild(size_t i, bool on);
  void showMain(bool on);
};

}  // namespace game::camera
