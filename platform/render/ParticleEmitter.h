#pragma once
// Soft camera-facing puffs (tyre smoke, dust): each particle leaves the emitter's position with
// a speed along `direction` (in the object's axes) spread into a cone, grows from `startSize` to
// `endSize`, fades from `startColor` to `endColor` and dies after its lifetime. Particles live in
// world space, so they stay behind a moving car. Simulated in game time (a paused game holds
// them). `emit(n)` makes n at once; with `emitting` on, `rate` per second are made as well.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::render {

class ParticleEmitter : public Component {
 public:
  /// One live particle.
  struct Particle {
    Vec3 position{}, velocity{};
    /// Seconds lived and seconds it will live.
    float age = 0, lifetime = 1;
    /// Random 0 … 1 per particle (size variation, spin).
    float seed = 0;
  };

  /// Makes `rate` particles per second while on.
  bool emitting = false;
  /// Particles per second while emitting (0 … 1000).
  float rate = 20;
  /// Seconds each particle lives (± 20 %).
  float lifetime = 1.2f;
  /// Diameter at birth and at death, metres.
  float startSize = 0.3f;
  float endSize = 1.4f;
  Color startColor{0.86f, 0.86f, 0.86f, 0.55f};
  Color endColor{0.9f, 0.9f, 0.9f, 0.0f};
  /// Launch speed, metres per second, and its direction in the object's axes.
  float speed = 0.8f;
  Vec3 direction{0, 1, 0};
  /// 0 … 1: how far launch directions spread round `direction` (1: any direction).
  float spread = 0.35f;
  /// Upward acceleration, m/s² (smoke rises: positive); drag slows particles by this per second.
  float buoyancy = 0.4f;
  float drag = 1.2f;
  /// Most live particles (older ones make way).
  int maxParticles = 300;
  /// Texture of each puff (ProceduralTextures name).
  std::string texture = "smoke";

  /// Makes `count` particles now (0 … maxParticles).
  void emit(int count);
  void play() { emitting = true; }
  void stop() { emitting = false; }
  /// Removes every live particle.
  void clear() { particles_.clear(); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Size and colour of a particle now.
  float sizeOf(const Particle& p) const;
  Color colorOf(const Particle& p) const;

  void update() override;
  void onDisable() override { particles_.clear(); }

 private:
  float random01();
  std::vector<Particle> particles_;
  float owed_ = 0;
  uint32_t rng_ = 0x9e3779b9u;
};

}  // namespace platform::render
