/*
 * Turns one input binding into a change for the current frame and loads such bindings from JSON.
 * Value tries the mouse axis first and falls back to the key through IsPressed, so a binding with
 * both gives one contribution per frame, not their sum. Results are scaled by frame time. Loading
 * maps names to enumerators by position and checks the key name last, once the record has been
 * filled.
 */
#include "game/camera/CameraControl.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/RecordField.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/ui/EnumField.h"

namespace game::camera {

namespace {
// A loaded name is cast to its enumerator by index, so both lists must keep the order of their
// enums; a new enumerator needs its name at the same place.
constexpr std::array<std::string_view, 5> kTargetNames = {"Height", "Distance", "PanX", "PanY", "Pivot"};
constexpr std::array<std::string_view, 4> kMouseNames = {"None", "ScrollWheel", "X", "Y"};
}  // namespace

// Each constructor leaves the input it does not take at its default, no mouse axis or an empty
// key, which Value treats as giving nothing.
CameraControl::CameraControl(TargetEnum argTarget, std::string argKey, float argStep)
    : target(argTarget), stepSize(argStep), keyCode(std::move(argKey)) {}

CameraControl::CameraControl(TargetEnum argTarget, MouseCodeEnum argMouse, float argStep)
    : target(argTarget), stepSize(argStep), mouseCode(argMouse) {}

CameraControl::CameraControl(TargetEnum argTarget, std::string argKey, MouseCodeEnum argMouse, float argStep)
    : target(argTarget), stepSize(argStep), mouseCode(argMouse), keyCode(std::move(argKey)) {}

bool CameraControl::IsPressed(platform::World& world) const {
  // No key bound is no key held (and no complaint from the input about an unknown name).
  return !keyCode.empty() && world.input().getKey(keyCode);
}

float CameraControl::Value(platform::World& world) const {
  float dt = world.time().deltaTime();
  const char* axis = nullptr;
  float factor = 0;
  switch (mouseCode) {
    case MouseCodeEnum::ScrollWheel:
      axis = "Mouse ScrollWheel";
      factor = -100;
      break;
    case MouseCodeEnum::X:
      axis = "Mouse X";
      factor = 100;
      break;
    case MouseCodeEnum::Y:
      axis = "Mouse Y";
      factor = 100;
      break;
    case MouseCodeEnum::None:
      break;
  }
  if (axis) {
    // With a frame of 0.02 s, an axis reading of 0.1 and a step of 1, the wheel gives 0.02 * 0.1 *
    // 1 * -100 = -0.2, while a held key gives 0.02.
    float v = dt * world.input().getAxis(axis) * stepSize * factor;
    // Only an exact zero lets the key have its turn, so a moving mouse overrides a held key for
    // that frame.
    if (v != 0) return v;
  }
  return IsPressed(world) ? stepSize * dt : 0;
}

std::string fieldExpected(TargetEnum*) {
  return "camera control target, " + platform::ui::enumExpected(kTargetNames);
}

void loadField(TargetEnum& out, const nlohmann::json& j, platform::LoadContext&) {
  out = static_cast<TargetEnum>(platform::ui::loadEnumField(j, kTargetNames));
}

std::string fieldExpected(MouseCodeEnum*) { return "mouse code, " + platform::ui::enumExpected(kMouseNames); }

void loadField(MouseCodeEnum& out, const nlohmann::json& j, platform::LoadContext&) {
  out = static_cast<MouseCodeEnum>(platform::ui::loadEnumField(j, kMouseNames));
}

void loadField(CameraControl& out, const nlohmann::json& j, platform::LoadContext& ctx) {
  platform::loadRecord(j, "camera control",
                       {{"target", out.target},
                        {"stepSize", out.stepSize},
                        {"mouseCode", out.mouseCode},
                        {"keyCode", out.keyCode}},
                       ctx);
  // An empty key is a valid binding without a key, so it skips the name check. By the time this
  // throws, `out` already holds the loaded values.
  if (!out.keyCode.empty() && platform::input::keyIndex(out.keyCode) < 0)
    throw platform::FieldError("camera control key \"" + out.keyCode + "\" is no key name");
}

}  // namespace game::camera
