/*
 * Builds the shared slide tweens for dialogs and hands them to the caller, who may attach a
 * completion.
 */
#include "game/presentation/DialogSlide.h"

namespace game::presentation {

namespace {
constexpr float kSlideDelay = 0.2f;
constexpr float kSlideTime = 0.55f;
}  // namespace

// Moves all three local coordinates to 0, whatever the panel's starting place.
platform::tween::TweenHandle slideDialogIn(platform::World& world, platform::SceneObject& panel) {
  return std::move(world.tweens()
                       .move(panel, platform::Vec3::zero(), kSlideTime)
                       .delay(kSlideDelay)
                       .ease(platform::tween::Ease::OutExpo));
}

// Only y changes, so x and z keep their values. The slide ends 0.75 s after the call, delay
// included.
platform::tween::TweenHandle slideDialogOut(platform::World& world, platform::SceneObject& panel,
                                            float hiddenY) {
  return std::move(world.tweens()
                       .moveLocalY(panel, hiddenY, kSlideTime)
                       .delay(kSlideDelay)
                       .ease(platform::tween::Ease::OutExpo));
}

}  // namespace game::presentation
