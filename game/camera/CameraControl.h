#pragma once
// One input binding of the smooth camera rig: a mouse axis or a held key that changes one of the
// rig's adjustable values by `stepSize` per second (a key) or per unit of mouse travel. The rig
// adds every binding's Value to the value it targets each frame, so several bindings may share
// one input (the wheel moves distance, height and look height together) and opposite ones on
// one target cancel (both arrow keys held).

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class LoadContext;
class World;
}  // namespace platform

namespace game::camera {

/// The rig value a binding changes (`Pivot` changes nothing).
enum class TargetEnum { Height, Distance, PanX, PanY, Pivot };
/// The mouse axis a binding reads, if any.
enum class MouseCodeEnum { None, ScrollWheel, X, Y };

class CameraControl {
 public:
  /// What the binding changes.
  TargetEnum target = TargetEnum::Distance;
  /// Change per second of a held key, or per unit of the mouse axis times its factor.
  float stepSize = 1;
  /// Mouse axis read first, if any.
  MouseCodeEnum mouseCode = MouseCodeEnum::None;
  /// Key name (platform/input/KeyNames.h) read when the mouse gives nothing; empty: none.
  std::string keyCode;

  CameraControl() = default;
  CameraControl(TargetEnum argTarget, std::string argKey, float argStep);
  CameraControl(TargetEnum argTarget, MouseCodeEnum argMouse, float argStep);
  CameraControl(TargetEnum argTarget, std::string argKey, MouseCodeEnum argMouse, float argStep);

  /// The key is held this frame.
  bool IsPressed(platform::World& world) const;
  /// This frame's change: frame time · axis · stepSize · factor (−100 for the wheel, so that
  /// the wheel away from the player brings the camera in; 100 for "Mouse X" and "Mouse Y"),
  /// or, when that is 0, stepSize · frame time while the key is held, else 0.
  float Value(platform::World& world) const;

  bool operator==(const CameraControl&) const = default;
};

void loadField(TargetEnum& out, const nlohmann::json& j, platform::LoadContext& ctx);
std::string fieldExpected(TargetEnum*);
void loadField(MouseCodeEnum& out, const nlohmann::json& j, platform::LoadContext& ctx);
std::string fieldExpected(MouseCodeEnum*);
/// Scene files give one as {"target": "PanX", "stepSize": -1, "keyCode": "left"} (keys
/// optional; "mouseCode": "ScrollWheel" for the wheel). An unknown key name is refused.
void loadField(CameraControl& out, const nlohmann::json& j, platform::LoadContext& ctx);
inline std::string fieldExpected(CameraControl*) {
  return "camera control {target, stepSize, mouseCode, keyCode}";
}

}  // namespace game::camera
