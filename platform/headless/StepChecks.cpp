/*
 * Decides whether a check holds at the moment it runs and, if not, says what was wanted and what
 * was found. The step's kind picks a method, which reads the world, its settings, its interface or
 * the trace gathered so far and answers through pass or fail. Field checks share the value helpers
 * at the top, so that comparing and printing agree on what counts as none. A missing object fails
 * a check that names one, even a check that it is inactive. A shot can also write a picture file.
 */
#include "platform/headless/StepChecks.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <fstream>

#include "platform/ads/AdNetworks.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/headless/ObjectLookup.h"
#include "platform/headless/ShotChecks.h"
#include "platform/headless/TraceWriter.h"
#include "platform/headless/WidgetAccess.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenCapture.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiSystem.h"

namespace platform::headless {

namespace {

// Escapes quotes, backslashes and newlines so that a message stays on one line and shows where the
// text ends: a"b becomes "a\"b".
std::string inQuotes(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// A default CheckResult already has passed set to true, with both texts empty.
CheckResult pass() { return {}; }
CheckResult fail(std::string expected, std::string found) {
  return {false, std::move(expected), std::move(found)};
}

// Lets an int and a float be compared with each other, so a float field of 3.0 matches a wanted 3.
// Values of other kinds give nothing.
std::optional<double> numberOf(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v)) return *f;
  return std::nullopt;
}

// The limit itself still passes. Wanting 100 without a tolerance allows 0.0011 either way, so
// 100.001 passes and 100.002 fails. A given tolerance replaces the default altogether, even when
// it is 0.
bool near(double found, double want, std::optional<double> tolerance) {
  return std::fabs(found - want) <= (tolerance ? *tolerance : StepChecks::fieldTolerance(want));
}

// Reduces an object reference or a component reference to the object behind it. Null stands both
// for a reference that leads nowhere and for a value that is no reference.
SceneObject* objectOf(const Value& v) {
  if (const auto* r = std::get_if<ObjectRef>(&v)) return r->get();
  if (const auto* r = std::get_if<Ref<Component>>(&v)) return r->get() ? &r->get()->object() : nullptr;
  return nullptr;
}

// Prints a value for messages. A reference without an object reads as none, the same as matches
// treats it, while a string is quoted, so the text "none" can be told from no value.
std::string shown(const Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return inQuotes(*s);
  if (std::holds_alternative<std::monostate>(v)) return "none";
  if ((std::holds_alternative<ObjectRef>(v) || std::holds_alternative<Ref<Component>>(v)) && !objectOf(v))
    return "none";
  return describe(v);
}

// Whether a field's value is the one a check wants; numbers and vectors within a tolerance.
bool matches(const Value& found, const Value& want, std::optional<double> tolerance) {
  // Wanting none accepts an empty value as well as a reference of either kind that leads to no
  // object.
  if (std::holds_alternative<std::monostate>(want)) {
    return std::holds_alternative<std::monostate>(found) ||
           ((std::holds_alternative<ObjectRef>(found) || std::holds_alternative<Ref<Component>>(found)) &&
            !objectOf(found));
  }
  // Only the objects are compared, so a field that holds a component matches the path of the
  // object the component sits on.
  if (std::holds_alternative<ObjectRef>(want)) {
    SceneObject* o = objectOf(found);
    return o && o == objectOf(want);
  }
  // Once the wanted value is a number, a found value that is not one fails here and never reaches
  // the plain comparison below.
  if (auto w = numberOf(want)) {
    auto f = numberOf(found);
    return f && near(*f, *w, tolerance);
  }
  // Each axis is held to the tolerance by itself, not the distance: with a tolerance of 1, (0.9,
  // 0.9, 0.9) matches (0, 0, 0) though it lies about 1.56 away.
  if (const Vec3* w = std::get_if<Vec3>(&want)) {
    const Vec3* f = std::get_if<Vec3>(&found);
    return f && near(f->x, w->x, tolerance) && near(f->y, w->y, tolerance) && near(f->z, w->z, tolerance);
  }
  return found == want;
}

}  // namespace

// The fixed part leaves room around zero, where the relative part vanishes; the relative part
// grows with the number as float rounding does. Wanting 0 allows 0.0001, wanting 1000 allows
// 0.0101.
double StepChecks::fieldTolerance(double want) { return 1e-4 + 1e-5 * std::fabs(want); }

CheckResult StepChecks::evaluate(const ScenarioStep& s) const {
  switch (s.kind) {
    case StepKind::ExpectScene:
      if (world_.currentScene() == s.name) return pass();
      return fail("scene " + inQuotes(s.name), "scene " + inQuotes(world_.currentScene()));
    case StepKind::ExpectActive:
      return active(s, true);
    case StepKind::ExpectInactive:
      return active(s, false);
    case StepKind::ExpectCount:
      return count(s);
    case StepKind::ExpectText:
      return text(s);
    case StepKind::ExpectSetting:
      return setting(s);
    case StepKind::ExpectLog:
      return log(s);
    case StepKind::ExpectField:
      return field(s);
    case StepKind::ExpectNoText:
      return noText(s);
    case StepKind::ExpectFocus:
      return focus(s);
    case StepKind::Shot:
      return shot(s);
    case StepKind::ExpectTimeScale: {
      // Wanting 0.1 allows about 0.000001 either way. Wanting 0 allows only 1e-9, so a pause value
      // of 0.00005 does not pass for a full stop.
      double found = world_.time().timeScale();
      // Tight: pause values (0.00005) and slow motion (0.1) must not pass for each other.
      if (std::fabs(found - s.number) <= 1e-9 + 1e-5 * std::fabs(s.number)) return pass();
      return fail(fmt::format("time scale {}", s.number), fmt::format("time scale {}", found));
    }
    case StepKind::ExpectEvent:
      return event(s);
    // An action, End or Quit handed in by mistake fails instead of passing unnoticed.
    default:
      return fail("a check", "an action");
  }
}

CheckResult StepChecks::active(const ScenarioStep& s, bool wantActive) const {
  const char* want = wantActive ? "active" : "inactive";
  SceneObject* o = ObjectLookup::find(world_, s.path);
  if (!o) return fail(inQuotes(s.path) + " " + want, ObjectLookup::whyMissing(world_, s.path));
  if (o->activeInHierarchy() == wantActive) return pass();
  if (o->activeInHierarchy()) return fail(inQuotes(o->path()) + " " + want, "active");
  if (!o->activeSelf()) return fail(inQuotes(o->path()) + " " + want, "inactive (itself)");
  // The object is active itself but not in the hierarchy, so the cause lies above it: climb past
  // the active parents to the nearest inactive one and name it.
  const Transform* p = o->transform().parent();
  while (p && p->object().activeSelf()) p = p->parent();
  return fail(inQuotes(o->path()) + " " + want,
              p ? "inactive (its parent " + inQuotes(p->object().path()) + " is inactive)" : "inactive");
}

CheckResult StepChecks::count(const ScenarioStep& s) const {
  // The tag to count is in name, but an object name to count is in path.
  size_t n = s.byTag ? world_.findAllWithTag(s.name).size() : world_.findAllByName(s.path, false).size();
  int want = static_cast<int>(s.number);
  if (static_cast<int>(n) == want) return pass();
  std::string what = s.byTag ? "with tag " + inQuotes(s.name) : "named " + inQuotes(s.path);
  return fail(fmt::format("{} active objects {}", want, what), fmt::format("{}", n));
}

CheckResult StepChecks::text(const ScenarioStep& s) const {
  std::string want = (s.contains ? "text containing " : "text ") + inQuotes(s.text);
  SceneObject* o = ObjectLookup::find(world_, s.path);
  if (!o) return fail(want, ObjectLookup::whyMissing(world_, s.path));
  std::string why;
  std::optional<std::string> t = WidgetAccess::text(*o, why);
  if (!t) return fail(want, why);
  // The exact form compares the whole text, case included. With contains, an empty wanted text is
  // found in any text that could be read.
  bool ok = s.contains ? t->find(s.text) != std::string::npos : *t == s.text;
  return ok ? pass() : fail(want, "text " + inQuotes(*t));
}

CheckResult StepChecks::setting(const ScenarioStep& s) const {
  int want = static_cast<int>(s.number);
  std::string expected = fmt::format("setting {} = {}", inQuotes(s.name), want);
  // Asked first because getInt falls back to 0: without this, a key that was never stored would
  // pass for a wanted 0.
  if (!world_.settings().hasKey(s.name)) return fail(expected, "never stored");
  int found = world_.settings().getInt(s.name, 0);
  return found == want ? pass() : fail(expected, fmt::format("{}", found));
}

CheckResult StepChecks::log(const ScenarioStep& s) const {
  // Null means that a line of any level will do.
  const LogLevel* level = s.level ? &*s.level : nullptr;
  std::string what =
      fmt::format("log line{}{}", level ? " at level " + std::string(logLevelName(*level)) : "",
                  s.text.empty() ? "" : " containing " + inQuotes(s.text));
  bool seen = trace_.seenLog(s.text, level);
  // Passes when a line was seen and wanted, or not seen and not wanted; the same test serves the
  // event check.
  if (seen != s.negated) return pass();
  if (!s.negated) return fail("a " + what, "none so far");
  // An unwanted line was seen, so look for the first match in the trace to quote it in the
  // message. An empty wanted text matches a line with any text.
  for (const TraceEvent& e : trace_.events()) {
    if (e.type != "log" || (level && e.get("level") != logLevelName(*level))) continue;
    if (e.get("text").find(s.text) == std::string_view::npos) continue;
    return fail("no " + what, fmt::format("[{}] {}", e.get("level"), e.get("text")));
  }
  return fail("no " + what, "one");
}

CheckResult StepChecks::field(const ScenarioStep& s) const {
  std::string why;
  // The wanted value is resolved before anything else because every failure below prints it. If
  // that itself fails, the path as written stands in for it.
  std::optional<Value> want = ObjectLookup::resolve(world_, s.value, why);
  std::string expected =
      fmt::format("{}.{} = {}", s.name, s.field, want ? shown(*want) : "@" + s.value.objectPath);
  if (!want) return fail(expected, why);
  SceneObject* o = ObjectLookup::find(world_, s.path);
  if (!o) return fail(expected, ObjectLookup::whyMissing(world_, s.path));
  Component* c = o->getComponent(s.name);
  if (!c) return fail(expected, fmt::format("\"{}\" has no {} component", o->path(), s.name));
  const FieldInfo* f = c->type()->findField(s.field);
  if (!f) return fail(expected, fmt::format("{} has no field \"{}\"", s.name, s.field));
  Value found = f->get(*c);
  if (matches(found, *want, s.tolerance)) return pass();
  return fail(expected, shown(found));
}

CheckResult StepChecks::event(const ScenarioStep& s) const {
  std::string what =
      "event of type " + inQuotes(s.name) + (s.text.empty() ? "" : " mentioning " + inQuotes(s.text));
  bool seen = trace_.seen(s.name, s.text);
  if (seen != s.negated) return pass();
  if (!s.negated) {
    int sameType = 0;
    std::string last;
    // No event matched, so gather help for the message: how many events of this type there were,
    // and the fields of the latest. The text is cleared for each event, so only the last one's
    // fields remain, as in {a="1", b="2"}.
    for (const TraceEvent& e : trace_.events()) {
      if (e.type != s.name) continue;
      ++sameType;
      last.clear();
      for (const auto& [k, v] : e.fields) last += (last.empty() ? "" : ", ") + k + "=" + inQuotes(v);
    }
    if (sameType == 0) return fail("an " + what, "none so far");
    return fail("an " + what, fmt::format("{} of that type, the last {{{}}}", sameType, last));
  }
  return fail("no " + what, "one");
}

CheckResult StepChecks::noText(const ScenarioStep& s) const {
  // Looks for the whole text of a widget, so a longer text that merely contains these words does
  // not fail the check.
  std::vector<std::string> showing = textsShowing(world_, world_.input().screenSize(), s.text);
  if (showing.empty()) return pass();
  return fail("no widget on the screen showing " + inQuotes(s.text),
              fmt::format("{}", fmt::join(showing, ", ")));
}

CheckResult StepChecks::focus(const ScenarioStep& s) const {
  const ui::UiSystem& ui = world_.ui();
  SceneObject* on = ui.focused();
  // A focus that exists but is not shown counts as none in both forms of the check: it satisfies
  // an empty path and fails a named object. The found text still says where the hidden focus is.
  SceneObject* shown = ui.focusShown() ? on : nullptr;
  std::string found = shown ? "the focus on " + inQuotes(shown->path())
                      : on  ? "the focus hidden (on " + inQuotes(on->path()) + ")"
                            : "no focus";
  if (s.path.empty()) return shown ? fail("no focus shown", found) : pass();
  SceneObject* o = ObjectLookup::find(world_, s.path);
  if (!o) return fail("the focus on " + inQuotes(s.path), ObjectLookup::whyMissing(world_, s.path));
  if (shown == o) return pass();
  return fail("the focus on " + inQuotes(o->path()), found);
}

CheckResult StepChecks::shot(const ScenarioStep& s) const {
  std::string want = "a sound shot " + inQuotes(s.name);
  // Asked before the capture so that a run without drawing gets a message saying what it lacks.
  if (!render::canCapture(world_))
    return fail(want, "nothing draws the screen (a headless run needs --render)");
  std::optional<render::Picture> picture = render::captureScreen(world_);
  if (!picture) return fail(want, "the screen could not be captured");
  // The picture is written before it is judged, so a shot that fails the checks below still leaves
  // its file to look at.
  if (!shotsDir_.empty()) {
    std::error_code ec;
    // The error code is not read here: if the folder could not be made, the file cannot be opened,
    // and the flush below reports that.
    std::filesystem::create_directories(shotsDir_, ec);
    std::filesystem::path file = shotsDir_ / (s.name + ".png");
    std::vector<uint8_t> png = render::encodePng(*picture);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out.flush()) return fail(want, fmt::format("{} could not be written", file.string()));
  }
  // Faults are collected rather than returned one at a time, so a single run reports everything
  // wrong with the shot.
  std::vector<std::string> faults;
  if (std::string why = blankPicture(*picture); !why.empty()) faults.push_back(why);
  if (s.sky)
    if (std::string why = groundAboveSky(*picture); !why.empty()) faults.push_back(why);
  Vec2 screen = world_.input().screenSize();
  std::vector<std::string> cut = widgetsCutOff(world_, screen);
  if (!cut.empty()) faults.push_back(fmt::format("cut off by the window's edge: {}", fmt::join(cut, "; ")));
  // A world without ad networks has no banners to test against, so this check is skipped there.
  if (ads::AdNetworks* ads = ads::AdNetworks::find(world_)) {
    std::vector<std::string> covered =
        textsCovered(world_, screen, ads->simulation().presenter().bannerRects());
    if (!covered.empty()) faults.push_back(fmt::format("under the banner: {}", fmt::join(covered, "; ")));
  }
  if (faults.empty()) return pass();
  return fail(want, fmt::format("{}", fmt::join(faults, "; ")));
}

}  // namespace platform::headless
