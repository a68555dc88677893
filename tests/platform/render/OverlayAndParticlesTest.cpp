// What the renderer draws besides meshes, as logic: the toast queue and the smoke particles.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ToastOverlay.h"

namespace platform::render {
namespace {

TEST(ToastOverlay, ToastsPostedTogetherShowInTurnEachWithItsOwnText) {
  World world;
  ToastOverlay toasts(world);
  toasts.post("Saved");
  toasts.post("Copied");
  toasts.post("Saved");
  struct Moment {
    double at;
    const char* text;  // null: nothing shows
  };
  // The moments fit toasts of two seconds each, back to back: the first Saved until 2, Copied
  // until 4, the second Saved until 6, so 6.5 finds nothing.
  for (Moment m : {Moment{0.5, "Saved"}, Moment{1.9, "Saved"}, Moment{2.1, "Copied"}, Moment{3.9, "Copied"},
                   Moment{4.5, "Saved"}, Moment{6.5, nullptr}}) {
    auto s = toasts.showing(m.at);
    if (!m.text) {
      EXPECT_FALSE(s) << "at " << m.at;
      continue;
    }
    ASSERT_TRUE(s) << "at " << m.at;
    EXPECT_EQ(s->text, m.text) << "at " << m.at;
  }
  // Toasts already shown stay in posted(), while pending() has run down to zero. The two equal
  // texts count separately, so repeats are not merged.
  EXPECT_EQ(toasts.posted().size(), 3u);
  EXPECT_EQ(toasts.pending(), 0u);
}

TEST(ToastOverlay, FadesInAndOut) {
  World world;
  ToastOverlay toasts(world);
  toasts.post("Hi");
  // Both 0.4 values fit a quarter-second linear ramp at each end of a two-second toast: 0.1 / 0.25
  // going in, (2 - 1.9) / 0.25 going out.
  EXPECT_NEAR(toasts.showing(0.1)->opacity, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(toasts.showing(1.0)->opacity, 1.0f);
  EXPECT_NEAR(toasts.showing(1.9)->opacity, 0.4f, 1e-4f);
}

TEST(ParticleEmitter, EmitsGrowsFadesAndDiesInGameTime) {
  World world;
  SceneObject& o = world.createObject("Smoke");
  auto& e = o.addComponent<ParticleEmitter>();
  e.lifetime = 1;
  e.maxParticles = 5;
  e.emit(3);
  EXPECT_EQ(e.particles().size(), 3u);
  e.emit(4);  // the oldest make way
  EXPECT_EQ(e.particles().size(), 5u);
  // A copy, because the frames below change the particle in place. After 30 frames (0.5 s of a 1 s
  // life) none has died, so front() is still the same one.
  const auto first = e.particles().front();
  float size0 = e.sizeOf(first), alpha0 = e.colorOf(first).a;
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);
  const auto& later = e.particles().front();
  EXPECT_GT(e.sizeOf(later), size0);
  EXPECT_LT(e.colorOf(later).a, alpha0);
  EXPECT_GT(later.position.y, 0.0f);  // smoke rises
  world.time().setTimeScale(0);
  // Two seconds of frames, twice the lifetime, would empty the emitter if it aged by real time.
  for (int i = 0; i < 120; ++i) world.frame(1.0f / 60);
  EXPECT_EQ(e.particles().size(), 5u);  // a paused game holds the smoke
  world.time().setTimeScale(1);
  // 1.5 s more on top of the 0.5 s already lived passes the 1 s lifetime.
  for (int i = 0; i < 90; ++i) world.frame(1.0f / 60);
  EXPECT_TRUE(e.particles().empty());
}

TEST(ParticleEmitter, EmitsAtItsRateWhileOn) {
  World world;
  auto& e = world.createObject("Smoke").addComponent<ParticleEmitter>();
  e.rate = 30;
  // Longer than the two seconds simulated, so no particle dies and the count shows emission alone:
  // 30 in the first second, none after stop().
  e.lifetime = 10;
  e.play();
  for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
  EXPECT_NEAR(double(e.particles().size()), 30.0, 1.0);
  e.stop();
  for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
  EXPECT_NEAR(double(e.particles().size()), 30.0, 1.0);
}

}  // namespace
}  // namespace platform::render
