/*
 * Simulates a list of puffs and registers the component's fields and operations. Each update()
 * moves and ages the live particles, drops the expired ones and then emits what the rate owes, so
 * a new particle first moves in the next update. Calls to emit() from elsewhere share the same
 * list and cap, and a particle's look is worked out from its age on request.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace platform::render {

LIMO_COMPONENT(ParticleEmitter) {
  type.field("emitting", &ParticleEmitter::emitting)
      .field("rate", &ParticleEmitter::rate)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("startSize", &ParticleEmitter::startSize)
      .field("endSize", &ParticleEmitter::endSize)
      .field("startColor", &ParticleEmitter::startColor)
      .field("endColor", &ParticleEmitter::endColor)
      .field("speed", &ParticleEmitter::speed)
      .field("direction", &ParticleEmitter::direction)
      .field("spread", &ParticleEmitter::spread)
      .field("buoyancy", &ParticleEmitter::buoyancy)
      .field("drag", &ParticleEmitter::drag)
      .field("maxParticles", &ParticleEmitter::maxParticles)
      .field("texture", &ParticleEmitter::texture)
      .op("Emit", &ParticleEmitter::emit)
      .op("Play", &ParticleEmitter::play)
      .op("Stop", &ParticleEmitter::stop)
      .op("Clear", &ParticleEmitter::clear);
}

// Its own small generator, so that smoke never shifts the game's random numbers.
float ParticleEmitter::random01() {
  // This xorshift needs a non-zero state: zero would stay zero for good.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
  return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleEmitter::emit(int count) {
  int cap = std::clamp(maxParticles, 0, 10000);
  count = std::clamp(count, 0, cap);
  if (count == 0) return;
  // New particles go on the end, so the oldest are at the front: with a cap of 300, 290 live and
  // 20 wanted, the first 10 go.
  if (static_cast<int>(particles_.size()) + count > cap)
    particles_.erase(particles_.begin(),
                     particles_.begin() + (static_cast<int>(particles_.size()) + count - cap));
  const Transform& t = transform();
  Vec3 origin = t.position();
  Vec3 axis = t.transformDirection(direction).normalized();
  if (axis.lengthSquared() == 0) axis = Vec3::up();
  float s = std::clamp(spread, 0.0f, 1.0f);
  for (int i = 0; i < count; ++i) {
    Vec3 r{random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1};
    // Blends the axis with a random vector: spread 0 keeps the axis alone, 1 the random vector
    // alone.
    Vec3 dir = (axis * (1 - s) + r * s).normalized();
    Particle p;
    p.position = origin;
    p.velocity = dir * speed * (0.7f + 0.6f * random01());
    // The floor also keeps sizeOf() and colorOf() from dividing by zero.
    p.lifetime = std::max(0.05f, lifetime * (0.8f + 0.4f * random01()));
    p.seed = random01();
    particles_.push_back(p);
  }
}

void ParticleEmitter::update() {
  float dt = world().time().deltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y += buoyancy * dt;
    // Without the floor a long step would reverse the motion: drag 1.2 over 1 s gives a factor of
    // -0.2.
    p.velocity *= std::max(0.0f, 1 - drag * dt);
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting && rate > 0) {
    // Carries fractions between frames: rate 20 at 0.016 s owes 0.32 a frame, so the fourth frame
    // reaches 1.28, emits one and keeps 0.28.
    owed_ += std::min(rate, 1000.0f) * dt;
    int n = static_cast<int>(owed_);
    owed_ -= static_cast<float>(n);
    emit(n);
  } else {
    owed_ = 0;
  }
}

float ParticleEmitter::sizeOf(const Particle& p) const {
  float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return lerp(startSize, endSize, k) * (0.8f + 0.4f * p.seed);
}

Color ParticleEmitter::colorOf(const Particle& p) const {
  float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return {lerp(startColor.r, endColor.r, k), lerp(startColor.g, endColor.g, k),
          lerp(startColor.b, endColor.b, k), lerp(startColor.a, endColor.a, k)};
}

}  // namespace platform::render
