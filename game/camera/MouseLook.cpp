/*
 * Turns an object by the mouse, with `axes` choosing between yaw, tilt and both. The yaw lives in
 * the transform, while the tilt is summed in rotationY_ and written back each update. The helper
 * functions convert `axes` between its enum, scene names and integer values.
 */
#include "game/camera/MouseLook.h"

#include <algorithm>
#include <array>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EnumField.h"

namespace game::camera {

namespace {
// The order must match the RotationAxes values, because loading casts the index found here
// straight to the enum.
constexpr std::array<std::string_view, 3> kAxesNames = {"MouseXAndY", "MouseX", "MouseY"};
}

std::string fieldExpected(MouseLook::RotationAxes*) {
  return "rotation axes, " + platform::ui::enumExpected(kAxesNames);
}

void loadField(MouseLook::RotationAxes& out, const nlohmann::json& j, platform::LoadContext&) {
  out = static_cast<MouseLook::RotationAxes>(platform::ui::loadEnumField(j, kAxesNames));
}

platform::Value toFieldValue(MouseLook::RotationAxes a) { return static_cast<int>(a); }

bool fromFieldValue(MouseLook::RotationAxes& out, const platform::Value& v) {
  const int* i = std::get_if<int>(&v);
  // Rejects a value of another type or outside 0 to 2 and leaves `out` untouched, since the cast
  // below would accept any integer.
  if (!i || *i < 0 || *i >= static_cast<int>(kAxesNames.size())) return false;
  out = static_cast<MouseLook::RotationAxes>(*i);
  return true;
}

void MouseLook::start() {
  if (auto* body = getComponent<platform::physics::Rigidbody>()) body->freezeRotation = true;
}

void MouseLook::update() {
  platform::input::Input& in = world().input();
  float mouseX = in.getAxis("Mouse X");
  float mouseY = in.getAxis("Mouse Y");
  if (axes == RotationAxes::MouseX) {
    transform().rotate({0, mouseX * sensitivityX, 0});
    return;
  }
  // The limits apply to the running sum, so at a tilt of 55 a further 10 stops at 60 with the
  // default maximum.
  rotationY_ = std::clamp(rotationY_ + mouseY * sensitivityY, minimumY, maximumY);
  float yaw = transform().localEulerAngles().y;
  if (axes == RotationAxes::MouseXAndY) yaw += mouseX * sensitivityX;
  // The sign flips because rotationY_ counts upward as positive; the roll is set to 0 every time.
  transform().setLocalEulerAngles({-rotationY_, yaw, 0});
}

LIMO_COMPONENT(MouseLook) {
  type.field("axes", &MouseLook::axes)
      .field("sensitivityX", &MouseLook::sensitivityX)
      .field("sensitivityY", &MouseLook::sensitivityY)
      .field("minimumX", &MouseLook::minimumX)
      .field("maximumX", &MouseLook::maximumX)
      .field("minimumY", &MouseLook::minimumY)
      .field("maximumY", &MouseLook::maximumY);
}

}  // namespace game::camera
