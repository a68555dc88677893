/*
 * Implements the parts of a component that go through its object or World. Sequences run in the
 * World's scheduler with the component as owner, and per-frame hooks left at their base version
 * report themselves.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/seq/Scheduler.h"

namespace platform {

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const { return object_->world(); }

std::string_view Component::typeName() const {
  return type_ ? std::string_view(type_->name) : std::string_view("Component");
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already changed, so code reached from here sees the new state.
  world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

// Tests the object, not enabled_: a disabled component on an active object can still start one. A
// refusal returns a default handle.
SequenceHandle Component::startSequence(Sequence sequence) {
  if (!object_ || !object_->activeInHierarchy()) {
    logWarning("sequence not started: \"{}\" ({}) is inactive", object_ ? object_->path() : "?", typeName());
    return {};
  }
  return world().scheduler().start(*this, std::move(sequence));
}

void Component::stopSequence(SequenceHandle handle) { world().scheduler().stop(handle); }

void Component::stopAllSequences() { world().scheduler().stopAll(*this); }

void Component::update() { leaveOutOfWalk(kUpdateHook); }

void Component::fixedUpdate() { leaveOutOfWalk(kFixedUpdateHook); }

void Component::lateUpdate() { leaveOutOfWalk(kLateUpdateHook); }

// Each hook has its own bit, so the World is told once per hook: after update (2) and lateUpdate
// (4) baseHooks_ is 6. An override that calls its base version is marked too.
void Component::leaveOutOfWalk(uint8_t hook) {
  if (baseHooks_ & hook) return;
  baseHooks_ |= hook;
  // The walk drops it from that hook's list once this walk is over.
  if (object_) object_->world().hookLeftOut();
}

}  // namespace platform
