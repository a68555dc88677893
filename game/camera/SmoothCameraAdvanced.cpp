/*
 * Moves one rig's camera behind its target each frame. The accessors and focus calls go through
 * single(), which asks Instance() for the known rig, a rig found in the scene or a newly added
 * one. In update the instance first lets its controls change distance, height and pans, so the
 * change counts in the same frame. Then follow() builds the wanted position in the target's space,
 * passes it through the bumper, eases toward it and turns the camera to the look point.
 */
#include "game/camera/SmoothCameraAdvanced.h"

#include <array>
#include <string_view>

#include "game/camera/CachedObject.h"
#include "game/camera/CameraAngles.h"
#include "game/camera/RigEasing.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/EnumField.h"

namespace game::camera {

using platform::Quat;
using platform::Vec3;

namespace {

// The position in this list is cast to MovementType on loading, so the order must match the
// enumerators.
constexpr std::array<std::string_view, 3> kMovementNames = {"Instant", "LinearInterpolation",
                                                            "SphericalLinearInterpolation"};

// The first rig on an active object in scene order, enabled or not: a rig waiting for its view
// to be shown is still the scene's rig.
SmoothCameraAdvanced* firstInScene(platform::World& world) {
  for (platform::Transform* root : world.rootTransforms())
    if (auto* rig = root->object().getComponentInChildren<SmoothCameraAdvanced>()) return rig;
  return nullptr;
}

}  // namespace

platform::Ref<SmoothCameraAdvanced> SmoothCameraAdvanced::instance;

// World and slot are both compared, so destroying a second rig leaves the instance in place.
SmoothCameraAdvanced::~SmoothCameraAdvanced() {
  // The instance outlives no rig: a handle into a world that has gone would be read next.
  if (instance.world() == &world() && instance.slot() == slotId()) instance.reset();
}

SmoothCameraAdvanced* SmoothCameraAdvanced::Instance(platform::World& world) {
  // The handle is shared by the whole process, so a live rig that belongs to another world is
  // passed over and this world is searched instead.
  if (SmoothCameraAdvanced* known = instance.get(); known && &known->world() == &world) return known;
  SmoothCameraAdvanced* found = firstInScene(world);
  if (!found) {
    if (platform::render::Camera* cam = platform::render::Camera::main(world))
      found = &cam->object().addComponent<SmoothCameraAdvanced>();
  }
  // When nothing was found this stores an empty handle, and the next call searches again.
  instance = found;
  return found;
}

SmoothCameraAdvanced& SmoothCameraAdvanced::single() {
  SmoothCameraAdvanced* s = Instance(world());
  // Instance() can come back empty, for example with this rig on an inactive object and no main
  // camera; the accessors then work on this rig, so they always have one to refer to.
  return s ? *s : *this;
}

platform::Transform& SmoothCameraAdvanced::CameraTransform() {
  SmoothCameraAdvanced& s = single();
  if (!s.ourCameraTransform) {
    s.ourCameraTransform = &s.object();
    // Done once, on first use, so that the bumper does not take the camera's own object for an
    // obstacle.
    s.bumper.ignore(s.ourCameraTransform);
  }
  return s.ourCameraTransform->transform();
}

platform::SceneObject* SmoothCameraAdvanced::Target() { return single().target.get(); }

void SmoothCameraAdvanced::SetTarget(const platform::ObjectRef& argTarget) {
  SmoothCameraAdvanced& s = single();
  // The old target has to leave the ignores before it is overwritten. Ignoring comes last, so
  // setting the same target again still ends with it ignored.
  s.bumper.unignore(s.target);
  s.target = argTarget;
  s.bumper.ignore(s.target);
}

Vec3 SmoothCameraAdvanced::RuntimeOffset() {
  SmoothCameraAdvanced& s = single();
  return {s.panX.current(), s.panY.current(), 0};
}

void SmoothCameraAdvanced::SetRuntimeOffset(Vec3 v) { single().panX.setCurrent(v.x); }

CameraBumper& SmoothCameraAdvanced::Bumper() { return single().bumper; }
std::vector<CameraControl>& SmoothCameraAdvanced::Controls() { return single().controls; }
Vec3& SmoothCameraAdvanced::LookAtOffset() { return single().lookAtOffset; }
MovementType& SmoothCameraAdvanced::RotationType() { return single().rotationType; }
MovementType& SmoothCameraAdvanced::TranslationType() { return single().translationType; }
LimitedFloat& SmoothCameraAdvanced::Distance() { return single().distance; }
LimitedFloat& SmoothCameraAdvanced::Height() { return single().height; }
LimitedFloat& SmoothCameraAdvanced::PanX() { return single().panX; }
LimitedFloat& SmoothCameraAdvanced::PanY() { return single().panY; }
float& SmoothCameraAdvanced::Damping() { return single().damping; }
float& SmoothCameraAdvanced::RotationDamping() { return single().rotationDamping; }

bool SmoothCameraAdvanced::targetSize(float& s) {
  platform::SceneObject* t = Target();
  CachedObject* cached = t ? t->getComponent<CachedObject>() : nullptr;
  // A target without a CachedObject is an ordinary case and fails silently; one whose CachedObject
  // gives no renderer also logs a warning. `s` is left unchanged in both.
  if (!cached) return false;
  platform::render::MeshRenderer* r = cached->Renderer();
  if (!r) {
    platform::logWarning(
        "SmoothCameraAdvanced: \"{}\" has no renderer on a child \"Root\" to size the view by", t->name());
    return false;
  }
  s = renderedHeight(*r);
  return true;
}

void SmoothCameraAdvanced::FocusOn(const platform::ObjectRef& argTarget) {
  // The target changes even when no size can be had; the view then keeps its present offsets.
  SetTarget(argTarget);
  float s = 0;
  if (!targetSize(s)) return;
  SmoothCameraAdvanced& i = single();
  i.lookAtOffset = {0, s, 0};
  // For a renderer 1.5 m high the look point is 1.5 up, the height 2 and the distance 2.5.
  i.height.setCurrent(s + 0.5f);
  i.distance.setCurrent(s + 1);
  i.panY.setCurrent(0);
  i.panX.setCurrent(0);
}

void SmoothCameraAdvanced::ResetPosition() {
  SmoothCameraAdvanced& i = single();
  float s = 0;
  // Height, distance and panY keep what the player set; only the look point and the sideways pan
  // go back.
  if (targetSize(s)) i.lookAtOffset = {0, s, 0};
  i.panX.setCurrent(0);
}

void SmoothCameraAdvanced::Reset() {
  // Replaces the list of the rig it is called on, not the instance's. One wheel movement drives
  // three values at once, so the camera backs off, rises and looks higher together.
  controls = {CameraControl(TargetEnum::Distance, MouseCodeEnum::ScrollWheel, 2),
              CameraControl(TargetEnum::Height, MouseCodeEnum::ScrollWheel, 1),
              CameraControl(TargetEnum::PanY, MouseCodeEnum::ScrollWheel, 0.5f),
              CameraControl(TargetEnum::PanX, "left", -1), CameraControl(TargetEnum::PanX, "right", 1)};
}

void SmoothCameraAdvanced::awake() {
  if (target) FocusOn(target);
}

void SmoothCameraAdvanced::update() {
  // A second rig stops here, before its controls are read. The steps below can therefore use this
  // rig's own members as the instance's.
  if (&single() != this) return;
  applyControls();
  if (platform::SceneObject* t = target.get()) follow(t->transform());
}

void SmoothCameraAdvanced::applyControls() {
  for (const CameraControl& c : controls) {
    float v = c.Value(world());
    if (v == 0) continue;
    switch (c.target) {
      case TargetEnum::Height:
        height = height + v;
        break;
      case TargetEnum::Distance:
        distance = distance + v;
        break;
      case TargetEnum::PanX:
        panX = panX + v;
        break;
      case TargetEnum::PanY:
        panY = panY + v;
        break;
      case TargetEnum::Pivot:
        // Pivot is accepted as a target but changes nothing here.
        break;
    }
  }
}

void SmoothCameraAdvanced::follow(platform::Transform& t) {
  platform::Transform& cam = CameraTransform();
  float dt = world().time().deltaTime();
  // Local to the target, where z points forward: with the defaults this is (0, 1, -3), one up and
  // three behind.
  Vec3 wanted = t.transformPoint({panX.current(), height.current(), -distance.current()});
  // Already there: nothing to ease, and the turn stays as it is.
  if (wanted == cam.position()) return;

  // The share of the remaining way covered this frame: 0.02 s at damping 5 gives 0.1. A frame
  // longer than 0.2 s would give more than 1, hence the limits below.
  float step = dt * damping;
  // The bumper corrects the goal before the easing, so the camera also glides to the corrected
  // place unless the movement is Instant.
  wanted = bumper.UpdatePosition(t, cam, wanted, step);
  Vec3 pos = wanted;
  switch (translationType) {
    case MovementType::SphericalLinearInterpolation:
      pos = slerpVectors(cam.position(), wanted, step);
      break;
    case MovementType::LinearInterpolation:
      // Limited here because lerp is called directly; slerpVectors limits its own fraction.
      pos = platform::lerp(cam.position(), wanted, clamp01(step));
      break;
    case MovementType::Instant:
      break;
  }
  cam.setPosition(pos);

  // panX is in both the camera's offset and the look point, so it shifts the view sideways without
  // turning it. panY is only in the look point, so it tilts the view.
  Vec3 look = t.transformPoint(lookAtOffset + RuntimeOffset());
  // Measured from the eased position rather than the wanted one, so the turn suits where the
  // camera really is this frame.
  Vec3 along = look - pos;
  if (along.lengthSquared() < 1e-12f) return;  // on the look point: no direction to face
  Quat wantedTurn = Quat::lookRotation(along, t.up());
  float turnStep = dt * rotationDamping;
  switch (rotationType) {
    case MovementType::Instant:
      cam.setRotation(wantedTurn);
      break;
    case MovementType::LinearInterpolation:
      cam.setRotation(lerpRotation(cam.rotation(), wantedTurn, turnStep));
      break;
    case MovementType::SphericalLinearInterpolation:
      // As with the position, the fraction is limited for the direct call, while lerpRotation does
      // it itself.
      cam.setRotation(Quat::slerp(cam.rotation(), wantedTurn, clamp01(turnStep)));
      break;
  }
}

std::string fieldExpected(MovementType*) {
  return "movement type, " + platform::ui::enumExpected(kMovementNames);
}

void loadField(MovementType& out, const nlohmann::json& j, platform::LoadContext&) {
  out = static_cast<MovementType>(platform::ui::loadEnumField(j, kMovementNames));
}

LIMO_COMPONENT(SmoothCameraAdvanced) {
  using S = SmoothCameraAdvanced;
  type.field("target", &S::target)
      .field("bumper", &S::bumper)
      .field("controls", &S::controls)
      .field("lookAtOffset", &S::lookAtOffset)
      .field("runtimeOffset", &S::runtimeOffset)
      .field("rotationType", &S::rotationType)
      .field("translationType", &S::translationType)
      .field("distance", &S::distance)
      .field("height", &S::height)
      .field("panX", &S::panX)
      .field("panY", &S::panY)
      .field("damping", &S::damping)
      .field("rotationDamping", &S::rotationDamping)
      .op("FocusOn", &S::FocusOn)
      .op("ResetPosition", &S::ResetPosition)
      .op("Reset", &S::Reset);
}

}  // namespace game::camera
