#pragma once
// On the player's car (tag "Car"): counts collisions with objects tagged "Vehicle". The first
// two flash the hit badge with a sound; the third fails the level: the car freezes, the crash
// camera takes over from the main camera, shakes and flies beside the impact (not for a
// building), a snapshot is taken for the fail dialog, and then the continue offer opens when
// a rewarded video is ready, else the level-fail dialog. A completed offer ("ContinueFromCrash")
// undoes the failure and gives 5 s in which collisions are not counted; the count stays.

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::ui {
class Image;
}
namespace platform::audio {
class AudioSource;
}
namespace game::ads {
class AdsManager;
}

namespace game::level {

class CarCollisionDetectionScript : public platform::Component {
 public:
  /// The crash camera ("CarHitCamera", deactivated at creation; its transform is used).
  platform::ObjectRef hitCamera;
  /// While true the crash camera is turned every frame to look at targetPos.
  bool canLook = true;
  /// The contact point of the failing collision, world.
  platform::Vec3 targetPos{};
  /// The crash camera's Euler angles when looking at targetPos, degrees.
  platform::Vec3 targetRot{};
  /// The hit warning badge; a warning scales it up and back to 0.
  platform::Ref<platform::ui::Image> hit;
  /// The badge picture for the second hit.
  platform::SpriteRef hit2Spr;
  /// Hit warning sound.
  platform::Ref<platform::audio::AudioSource> hitAudio;
  /// The "SnapShot" object whose snapshot service pictures the crash.
  platform::ObjectRef screenShotScript;
  /// The main camera's object.
  platform::ObjectRef mainCamera;
  /// "Parking Point", hidden during a crash.
  platform::ObjectRef parkingPoint;
  /// "GamePlay", the game interface.
  platform::ObjectRef gamePlayUI;
  /// The failing collision was with an object named with "building".
  bool isHitToBuilding = false;
  /// The ads manager of "AdsManager", when it exists.
  platform::Ref<ads::AdsManager> adsManager;
  /// Counted collisions in this level; never reset within it.
  int hitCount = 0;

  void awake() override;
  void start() override;
  void update() override;
  void onCollisionEnter(const platform::physics::Collision& collision) override;

  /// The crash camera takes over, then the offer or the fail dialog.
  void ShowHitPoint();
  /// Snapshot for the fail dialog, then the offer (rewarded video ready) or the fail dialog.
  void ShowLevelFailDialog();
  /// The rewarded view has been watched: the level goes on with a 5-s grace period.
  void ContinueFromCrash();
  /// Ends the grace period after 5 s.
  void DismissNeutral();

 private:
  platform::Sequence hitPointSequence();
  platform::Sequence failDialogSequence();
  platform::Sequence dismissNeutralSequence();
  void warn(platform::SceneObject& badge);
  void fail(const platform::physics::Collision& collision, const platform::SceneObject& other);
  /// (targetPos.x ± 9.7, targetPos.y + 3.6, targetPos.z), on the side of the impact.
  platform::Vec3 besideImpact() const;
  platform::SceneObject* canvasChild(const char* name) const;
};

}  // namespace game::level
