/*
 * Carries out one action step by calls on the world's input, settings, clock and objects. The
 * step's kind picks the branch, and the longer branches have a helper each. Objects are looked up
 * by path each time a step runs, and nothing is remembered between steps. An empty string means
 * success; the first thing that goes wrong ends the step, and its reason is passed up unchanged as
 * the result.
 */
#include "platform/headless/StepActions.h"

#include <fmt/format.h>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/headless/ObjectLookup.h"
#include "platform/headless/WidgetAccess.h"
#include "platform/input/Input.h"
#include "platform/settings/Settings.h"

namespace platform::headless {

std::string StepActions::apply(const ScenarioStep& s) {
  input::ScriptedInput& in = world_.input().scripted();
  switch (s.kind) {
    case StepKind::KeyDown:
      in.pressKey(s.name);
      return {};
    case StepKind::KeyUp:
      in.releaseKey(s.name);
      return {};
    case StepKind::KeyTap:
      // The input spreads a press and a release queued together over two frames.
      in.pressKey(s.name);
      in.releaseKey(s.name);
      return {};
    case StepKind::Axis:
      in.setAxis(s.name, static_cast<float>(s.number));
      return {};
    case StepKind::AxisClear:
      in.clearAxis(s.name);
      return {};
    case StepKind::Accel:
      in.setAccelerometer(s.vector);
      return {};
    case StepKind::PointerDown:
    case StepKind::PointerDrag: {
      Vec2 p;
      if (std::string why = pointerAt(s, p); !why.empty()) return why;
      in.mouseMove(p);
      // The move comes before the press so that the button goes down at the new place. A drag only
      // moves and leaves the button as it was.
      if (s.kind == StepKind::PointerDown) in.mouseDown(0);
      return {};
    }
    case StepKind::PointerUp:
      in.mouseUp(0);
      return {};
    case StepKind::Click: {
      SceneObject* o = ObjectLookup::find(world_, s.path);
      if (!o) return ObjectLookup::whyMissing(world_, s.path);
      std::string why;
      if (!WidgetAccess::click(*o, why)) return why;
      return {};
    }
    case StepKind::Call:
      return call(s);
    case StepKind::SettingSet:
      // The cast drops any fraction, so 2.7 is stored as 2.
      world_.settings().setInt(s.name, static_cast<int>(s.number));
      return {};
    case StepKind::FieldSet:
      return setField(s);
    case StepKind::Place:
      return place(s);
    case StepKind::TimeScale:
      world_.time().setTimeScale(static_cast<float>(s.number));
      return {};
    // Checks, End and Quit end up here and are reported as a failure instead of being passed over.
    default:
      return "not an action";
  }
}

// Writes out only on success, either from the step's own x and y or from the centre of the widget
// at its path; the caller must test the returned text before using the point.
std::string StepActions::pointerAt(const ScenarioStep& s, Vec2& out) {
  if (!s.atWidget) {
    out = {s.vector.x, s.vector.y};
    return {};
  }
  SceneObject* o = ObjectLookup::find(world_, s.path);
  if (!o) return ObjectLookup::whyMissing(world_, s.path);
  std::string why;
  std::optional<Vec2> c = WidgetAccess::centre(*o, why);
  if (!c) return why;
  out = *c;
  return {};
}

std::string StepActions::call(const ScenarioStep& s) {
  SceneObject* o = ObjectLookup::find(world_, s.path);
  if (!o) return ObjectLookup::whyMissing(world_, s.path);
  if (!o->activeInHierarchy())
    return fmt::format("\"{}\" is inactive (operations by name reach active objects only)", o->path());
  std::string why;
  std::optional<Value> arg = ObjectLookup::resolve(world_, s.value, why);
  if (!arg) return why;
  // A positive result means the operation ran somewhere. On zero the components are searched
  // again, only to tell an operation that exists but refuses this kind of argument from one that
  // no component has.
  if (sendMessage(*o, s.name, *arg) > 0) return {};
  for (const auto& c : o->components())
    if (c->type() && c->type()->findOp(s.name))
      return fmt::format("\"{}\" has \"{}\", but not taking a {} argument", o->path(), s.name,
                         valueKindName(kindOf(*arg)));
  return fmt::format("no component of \"{}\" has the operation \"{}\"", o->path(), s.name);
}

std::string StepActions::setField(const ScenarioStep& s) {
  SceneObject* o = ObjectLookup::find(world_, s.path);
  if (!o) return ObjectLookup::whyMissing(world_, s.path);
  Component* c = o->getComponent(s.name);
  if (!c) return fmt::format("\"{}\" has no {} component", o->path(), s.name);
  const FieldInfo* f = c->type()->findField(s.field);
  if (!f) return fmt::format("{} has no field \"{}\"", s.name, s.field);
  std::string why;
  std::optional<Value> v = ObjectLookup::resolve(world_, s.value, why);
  if (!v) return why;
  // The value is tried as it stands first, so a field that takes an object reference gets the
  // object itself and never reaches the search through components below.
  if (f->set(*c, *v)) return {};
  // An object given for a component reference: the first of its components the field takes.
  if (const auto* ref = std::get_if<ObjectRef>(&*v); ref && ref->get()) {
    for (const auto& target : ref->get()->components())
      if (f->set(*c, Value(Ref<Component>(target.get())))) return {};
  }
  // Also reached when an object was given but none of its components fits the field.
  return fmt::format("{}.{} holds a {}; it does not take {}", s.name, s.field, f->expected, describe(*v));
}

std::string StepActions::place(const ScenarioStep& s) {
  SceneObject* o = ObjectLookup::find(world_, s.path);
  if (!o) return ObjectLookup::whyMissing(world_, s.path);
  o->transform().setPosition(s.vector);
  // Without a rotation in the step the object keeps the one it has.
  if (s.rotation) o->transform().setEulerAngles(*s.rotation);
  return {};
}

}  // namespace platform::headless
