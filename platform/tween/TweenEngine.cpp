#include "platform/tween/TweenEngine.h"

#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform::tween {

namespace {

using Property = Tween::Property;

// Engine times are sums of float frame steps; an end due within this much counts as reached.
constexpr double kSlack = 1e-6;

float& component(Vec3& v, int8_t axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float component(const Vec3& v, int8_t axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Position, scale or (for rotations) Euler angles, as the tween's space sees them.
Vec3 readVector(const Transform& t, Property p, Space s) {
  const bool local = s == Space::Local;
  switch (p) {
    case Property::Position:
      return local ? t.localPosition() : t.position();
    case Property::Scale:
      return local ? t.localScale() : t.lossyScale();
    default:
      return local ? t.localEulerAngles() : t.eulerAngles();
  }
}

void writeVector(Transform& t, Property p, Space s, Vec3 v) {
  const bool local = s == Space::Local;
  if (p == Property::Position) {
    local ? t.setLocalPosition(v) : t.setPosition(v);
  } else if (p == Property::Scale) {
    if (!local && t.parent()) {
      // A world scale is the parent's scale times ours; a flat parent axis leaves ours as asked.
      const Vec3 ps = t.parent()->lossyScale();
      auto div = [](float a, float b) { return b != 0 ? a / b : a; };
      v = {div(v.x, ps.x), div(v.y, ps.y), div(v.z, ps.z)};
    }
    t.setLocalScale(v);
  }
}

void writeRotation(Transform& t, Space s, Quat q) {
  s == Space::Local ? t.setLocalRotation(q) : t.setRotation(q);
}

// Signed turn from `from` to `to` degrees, the short way round (-180 .. 180).
float shortTurn(float from, float to) { return std::remainder(to - from, 360.0f); }

// Negative or NaN times count as none.
float nonNegative(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }

}  // namespace

TweenEngine::TweenEngine(World& world) : world_(world) { world_.addSystem(this); }

TweenEngine::~TweenEngine() { world_.removeSystem(this); }

// ---------------------------------------------------------------- taking tweens

double TweenEngine::now() const {
  // Between advances the world's clock runs ahead of ours by the frame under way; a tween made
  // in that frame's updates counts from the frame's time, as a timed wait does.
  const double ahead = world_.time().timePrecise() - worldTimeAtAdvance_;
  return clock_ + (ahead > 0 ? ahead : 0);
}

uint32_t TweenEngine::take(Tween&& tween, State state, double begin) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
    finishes_.emplace_back();
  }
  Record& r = records_[slot];
  const uint32_t generation = r.generation;
  r = Record{};
  r.generation = generation;
  r.target = tween.target;
  r.property = tween.property;
  r.axis = tween.axis;
  r.space = tween.space;
  r.to = tween.to;
  r.toRotation = tween.toRotation;
  r.duration = nonNegative(tween.seconds);
  r.delay = nonNegative(tween.delaySeconds);
  r.ease = tween.easing;
  r.begin = begin;
  r.state = state;
  finishes_[slot].fn = std::move(tween.onDone);
  finishes_[slot].call = std::move(tween.call);
  if (r.target.world()) {
    const uint32_t index = r.target.slot().index;
    if (index >= byObject_.size()) byObject_.resize(index + 1, kNone);
    r.objectNext = byObject_[index];
    if (r.objectNext != kNone) records_[r.objectNext].objectPrev = slot;
    byObject_[index] = slot;
  }
  order_.push_back(slot);
  ++live_;
  return slot;
}

namespace {
// A tween may only animate a live object of the engine's own world.
bool usable(const Tween& t, const World& world) {
  if (t.property == Property::Pause) return true;
  const SceneObject* o = t.target.get();
  if (!o) return false;
  if (&o->world() != &world) {
    logError("tween on \"{}\" refused: the object belongs to another world", o->path());
    return false;
  }
  return true;
}
}  // namespace

TweenHandle TweenEngine::start(Tween tween) {
  if (!usable(tween, world_)) return {};
  const uint32_t slot = take(std::move(tween), State::Waiting, now());
  return TweenHandle(this, {slot, records_[slot].generation});
}

TweenId TweenEngine::startSequence(std::vector<Tween> steps) {
  if (steps.empty()) return {};
  for (const Tween& t : steps)
    if (!usable(t, world_)) return {};
  uint32_t chain = nextChain_++;
  if (chain == 0) chain = nextChain_++;
  // A pause belongs to the object of the step before it (or, leading, after it), so that the
  // sequence ends with that object and stops with its tweens.
  ObjectRef owner;
  for (const Tween& t : steps)
    if (t.property != Property::Pause && !owner.world()) owner = t.target;
  for (Tween& t : steps) {
    if (t.property != Property::Pause) {
      owner = t.target;
    } else {
      t.target = owner;
    }
  }
  const double begin = now();
  uint32_t previous = kNone;
  for (size_t i = 0; i < steps.size(); ++i) {
    const uint32_t slot = take(std::move(steps[i]), i == 0 ? State::Waiting : State::Chained, begin);
    records_[slot].chain = chain;
    if (previous != kNone) records_[previous].chainNext = slot;
    previous = slot;
  }
  return {previous, records_[previous].generation};
}

// ---------------------------------------------------------------- handles

TweenEngine::Record* TweenEngine::find(TweenId id) {
  if (id.index >= records_.size()) return nullptr;
  Record& r = records_[id.index];
  return r.generation == id.generation && alive(r) ? &r : nullptr;
}

const TweenEngine::Record* TweenEngine::find(TweenId id) const {
  return const_cast<TweenEngine*>(this)->find(id);
}

void TweenEngine::setDelay(TweenId id, float seconds) {
  Record* r = find(id);
  if (r && (r->state == State::Waiting || r->state == State::Chained)) r->delay = nonNegative(seconds);
}

void TweenEngine::setEase(TweenId id, Ease curve) {
  if (Record* r = find(id)) r->ease = curve;
}

void TweenEngine::setCompletion(TweenId id, std::function<void()> fn, BoundCall call) {
  if (!find(id)) return;
  finishes_[id.index].fn = std::move(fn);
  finishes_[id.index].call = std::move(call);
}

bool TweenEngine::isRunning(TweenId id) const { return find(id) != nullptr; }

uint32_t TweenEngine::firstOn(const SceneObject& object) const {
  const uint32_t index = object.slotId().index;
  return index < byObject_.size() ? byObject_[index] : kNone;
}

bool TweenEngine::isTweening(SceneObject& object) const {
  const ObjectRef ref(&object);
  for (uint32_t s = firstOn(object); s != kNone; s = records_[s].objectNext)
    if (alive(records_[s]) && records_[s].target == ref) return true;
  return false;
}

// ---------------------------------------------------------------- stopping

void TweenEngine::stop(TweenId id) {
  if (find(id)) kill(id.index);
}

void TweenEngine::stopAll(SceneObject& object) {
  const ObjectRef ref(&object);
  for (uint32_t s = firstOn(object); s != kNone; s = records_[s].objectNext)
    if (alive(records_[s]) && records_[s].target == ref) kill(s);
}

void TweenEngine::kill(uint32_t slot) {
  auto bury = [this](uint32_t s) {
    records_[s].state = State::Dead;
    finishes_[s] = Finish{};
    --live_;
  };
  Record& r = records_[slot];
  if (!alive(r)) return;
  if (r.chain == 0) {
    bury(slot);
    return;
  }
  const uint32_t chain = r.chain;
  for (uint32_t s : order_)
    if (records_[s].chain == chain && alive(records_[s])) bury(s);
}

void TweenEngine::release(uint32_t slot) {
  Record& r = records_[slot];
  if (r.target.world()) {
    if (r.objectPrev != kNone) {
      records_[r.objectPrev].objectNext = r.objectNext;
    } else {
      byObject_[r.target.slot().index] = r.objectNext;
    }
    if (r.objectNext != kNone) records_[r.objectNext].objectPrev = r.objectPrev;
  }
  r.target = {};
  r.state = State::Free;
  if (++r.generation == 0) r.generation = 1;
  free_.push_back(slot);
}

void TweenEngine::compact() {
  size_t kept = 0;
  for (uint32_t s : order_) {
    if (records_[s].state == State::Dead) {
      release(s);
    } else {
      order_[kept++] = s;
    }
  }
  order_.resize(kept);
}

// ---------------------------------------------------------------- advancing

void TweenEngine::advance(float scaledDt) {
  if (advancing_) return;  // a completion cannot advance the engine that called it
  if (scaledDt > 0) clock_ += scaledDt;
  worldTimeAtAdvance_ = world_.time().timePrecise();
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{advancing_};
  advancing_ = true;
  // Tweens made by completions during this walk join at the end of `order_` and wait for the
  // next advance; slots are only reused after the walk.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) step(order_[i]);
  compact();
}

void TweenEngine::step(uint32_t slot) {
  Record& r = records_[slot];
  if (r.state != State::Waiting && r.state != State::Running) return;
  SceneObject* object = nullptr;
  if (r.target.world()) {
    object = r.target.get();
    if (!object) {  // destroyed: end without a word
      kill(slot);
      return;
    }
  }
  const double local = clock_ - r.begin;
  if (r.state == State::Waiting) {
    if (local + kSlack < r.delay) return;
    if (r.property != Property::Pause) {
      begin(slot, *object);
    } else {
      r.state = State::Running;
    }
  }
  const double run = local - r.delay;
  if (run + kSlack < r.duration) {
    if (r.property != Property::Pause)
      apply(r, object->transform(), applyEase(r.ease, static_cast<float>(run / r.duration)), false);
    return;
  }
  finish(slot, object);
}

void TweenEngine::begin(uint32_t slot, SceneObject& object) {
  Record& r = records_[slot];
  const Transform& t = object.transform();
  if (r.property == Property::Rotation && r.axis == Tween::kAllAxes) {
    r.fromRotation = r.space == Space::Local ? t.localRotation() : t.rotation();
  } else {
    r.from = readVector(t, r.property, r.space);
    if (r.property == Property::Rotation)
      r.span = shortTurn(component(r.from, r.axis), component(r.to, r.axis));
  }
  r.state = State::Running;

  // The newest tween of a property wins: running ones stop, and so does the rest of any other
  // sequence still to come on it. Delayed tweens on their own keep waiting (a wiggle is three
  // rotations made together with growing delays).
  auto clash = [](const Record& a, const Record& b) {
    if (a.property != b.property || a.property == Property::Pause) return false;
    if (a.property == Property::Rotation) return true;  // Euler angles are not independent
    if (a.space != b.space) return true;
    return a.axis == Tween::kAllAxes || b.axis == Tween::kAllAxes || a.axis == b.axis;
  };
  for (uint32_t s = firstOn(object); s != kNone; s = records_[s].objectNext) {
    const Record& o = records_[s];
    if (s == slot || !alive(o) || !(o.target == r.target) || !clash(o, r)) continue;
    const bool otherSequence = o.chain != 0 && o.chain != r.chain;
    if (o.state == State::Running || otherSequence) kill(s);
  }
}

void TweenEngine::apply(const Record& r, Transform& t, float progress, bool atEnd) {
  switch (r.property) {
    case Property::Pause:
      return;
    case Property::Position:
    case Property::Scale: {
      if (r.axis == Tween::kAllAxes) {
        writeVector(t, r.property, r.space, atEnd ? r.to : lerp(r.from, r.to, progress));
        return;
      }
      // Only our axis: the other two stay whatever they are now.
      Vec3 v = readVector(t, r.property, r.space);
      component(v, r.axis) = atEnd ? component(r.to, r.axis)
                                   : lerp(component(r.from, r.axis), component(r.to, r.axis), progress);
      writeVector(t, r.property, r.space, v);
      return;
    }
    case Property::Rotation: {
      if (r.axis == Tween::kAllAxes) {
        writeRotation(t, r.space, atEnd ? r.toRotation : Quat::slerp(r.fromRotation, r.toRotation, progress));
        return;
      }
      Vec3 angles = r.from;
      component(angles, r.axis) =
          atEnd ? component(r.to, r.axis) : component(r.from, r.axis) + r.span * progress;
      writeRotation(t, r.space, Quat::euler(angles));
      return;
    }
  }
}

void TweenEngine::finish(uint32_t slot, SceneObject* object) {
  {
    Record& r = records_[slot];
    if (r.property != Property::Pause) apply(r, object->transform(), 1.0f, true);
    r.state = State::Dead;
    --live_;
    if (r.chainNext != kNone) {
      // The next step begins exactly when this one was due to end, so no frame time is lost.
      Record& next = records_[r.chainNext];
      if (next.state == State::Chained) {
        next.state = State::Waiting;
        next.begin = r.begin + r.delay + r.duration;
      }
    }
  }
  // The completion may make or stop tweens (and so grow the tables): run it from a local.
  Finish done = std::move(finishes_[slot]);
  finishes_[slot] = Finish{};
  if (!done.call.op.empty()) {
    SceneObject* target = done.call.target.get();
    if (!target) return;
    if (world_.tracing()) world_.trace("tween", {{"object", target->path()}, {"op", done.call.op}});
    done.call.invoke(/*traced=*/false);
  } else if (done.fn) {
    done.fn();
  }
}

}  // namespace platform::tween
