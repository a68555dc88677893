#pragma once
// A third-person camera that follows `target` from behind and above, at a distance, height
// and sideways and vertical pan the player adjusts through `controls` (each a LimitedFloat, so
// every value stays in its range), easing its position and turn toward the wanted pose each
// frame and letting its `bumper` pull it in front of what stands behind the target.
//
// One rig is the single instance of the process, found through Instance: the one known, else
// the first in the scene (enabled or not, on an active object), else a new one added to the
// main camera. The accessors below work on that instance whichever rig they are called on, and
// only the instance moves its camera each frame (a second rig in a scene stays still). While a
// rig is disabled (another view is shown) nothing of it runs, so its controls do not act.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/camera/CameraBumper.h"
#include "game/camera/CameraControl.h"
#include "game/camera/LimitedFloat.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class LoadContext;
}

namespace game::camera {

/// How the camera's position or rotation follows the wanted one.
enum class MovementType { Instant, LinearInterpolation, SphericalLinearInterpolation };

class SmoothCameraAdvanced : public platform::Component {
 public:
  /// The single instance (reads empty once it is destroyed).
  static platform::Ref<SmoothCameraAdvanced> instance;
  /// The instance's own object, taken on first use of CameraTransform.
  platform::ObjectRef ourCameraTransform;
  /// What the camera follows (scene).
  platform::ObjectRef target;
  /// Obstacle avoidance (scene).
  CameraBumper bumper;
  /// Input bindings, applied in order each frame (scene).
  std::vector<CameraControl> controls;
  /// Look point relative to the target, in the target's space (scene).
  platform::Vec3 lookAtOffset;
  /// Declared; the run-time offset is read from the pans (RuntimeOffset).
  platform::Vec3 runtimeOffset;
  MovementType rotationType = MovementType::SphericalLinearInterpolation;
  MovementType translationType = MovementType::SphericalLinearInterpolation;
  /// Metres behind the target.
  LimitedFloat distance{3, 1, 10};
  /// Metres above the target.
  LimitedFloat height{1, 1, 5};
  /// Sideways offset of the camera and its look point, metres.
  LimitedFloat panX{0, -1, 1};
  /// Extra height of the look point, metres.
  LimitedFloat panY{0, 0, 2};
  /// Position follow rate, per second.
  float damping = 5;
  /// Rotation follow rate, per second.
  float rotationDamping = 10;

  ~SmoothCameraAdvanced() override;
  /// Focuses on `target` when the scene gave one.
  void awake() override;
  /// Applies the controls, then moves and turns the camera.
  void update() override;

  /// The single instance of `world` (see above); null when there is none and no main camera.
  static SmoothCameraAdvanced* Instance(platform::World& world);

  // ----- on the single instance -----
  /// The instance's own transform; the first request also adds it to the bumper's ignores.
  platform::Transform& CameraTransform();
  platform::SceneObject* Target();
  /// Swaps the target in the bumper's ignores as well.
  void SetTarget(const platform::ObjectRef& argTarget);
  /// (panX, panY, 0); setting it sets panX from x only.
  platform::Vec3 RuntimeOffset();
  void SetRuntimeOffset(platform::Vec3 v);
  CameraBumper& Bumper();
  std::vector<CameraControl>& Controls();
  platform::Vec3& LookAtOffset();
  MovementType& RotationType();
  MovementType& TranslationType();
  LimitedFloat& Distance();
  LimitedFloat& Height();
  LimitedFloat& PanX();
  LimitedFloat& PanY();
  float& Damping();
  float& RotationDamping();

  /// Follows `argTarget`; when it has a CachedObject with a renderer, sizes the view to the
  /// renderer's height s: look point s up, height s + 0.5, distance s + 1, no pans.
  void FocusOn(const platform::ObjectRef& argTarget);
  /// Look point back to the target's renderer height (when it has one), no sideways pan.
  void ResetPosition();

  /// Fills this rig's controls with the default set: the wheel on distance (2), height (1) and
  /// look height (0.5), the left and right arrow keys on the sideways pan (−1, 1).
  void Reset();

 private:
  SmoothCameraAdvanced& single();
  /// The target's CachedObject renderer height, if it has one.
  bool targetSize(float& s);
  void applyControls();
  void follow(platform::Transform& target);
};

void loadField(MovementType& out, const nlohmann::json& j, platform::LoadContext& ctx);
std::string fieldExpected(MovementType*);

}  // namespace game::camera
