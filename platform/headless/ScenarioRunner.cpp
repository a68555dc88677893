/*
 * Plays the steps of a scenario against a world, alternating between the steps that are due and
 * one world frame. run() sorts the steps by dueFrame(), sends checks to StepChecks and other steps
 * to StepActions, and counts the outcomes in a RunResult. Failures go through report(), which both
 * stores and logs them, and do not stop the run. run() does not call validate(), so a caller that
 * wants bad names refused up front calls it first.
 */
#include "platform/headless/ScenarioRunner.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/headless/ScenarioError.h"
#include "platform/headless/TraceWriter.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"

namespace platform::headless {

namespace {

// The step kinds whose `name` and `field` hold a component type and its field; validate() looks
// both up for these.
bool usesType(StepKind k) { return k == StepKind::FieldSet || k == StepKind::ExpectField; }

}  // namespace

ScenarioRunner::ScenarioRunner(World& world, TraceWriter& trace)
    : world_(world), actions_(world), checks_(world, trace) {}

void ScenarioRunner::setFrameTime(double seconds) {
  // Written as a negated comparison so that NaN is refused too. dueFrame() divides by this value.
  if (!(seconds > 0) || !std::isfinite(seconds))
    throw std::invalid_argument("the frame time must be a positive number of seconds");
  frameTime_ = seconds;
}

void ScenarioRunner::validate(const Scenario& sc) const {
  for (const ScenarioStep& s : sc.steps) {
    switch (s.kind) {
      case StepKind::KeyDown:
      case StepKind::KeyUp:
      case StepKind::KeyTap:
        if (input::keyIndex(s.name) < 0)
          throw ScenarioError(sc.file, s.line,
                              fmt::format("unknown key \"{}\" (keys are lower case: \"a\", \"space\", "
                                          "\"left shift\", \"escape\", ...)",
                                          s.name));
        break;
      case StepKind::Axis:
      case StepKind::AxisClear:
        if (!world_.input().isAxisName(s.name))
          throw ScenarioError(sc.file, s.line,
                              fmt::format("unknown axis \"{}\" (known: {})", s.name,
                                          fmt::join(world_.input().axisNames(), ", ")));
        break;
      default:
        break;
    }
    if (!usesType(s.kind)) continue;
    const TypeInfo* type = Registry::instance().find(s.name);
    if (!type) throw ScenarioError(sc.file, s.line, fmt::format("unknown component type \"{}\"", s.name));
    const FieldInfo* f = type->findField(s.field);
    if (!f) throw ScenarioError(sc.file, s.line, fmt::format("{} has no field \"{}\"", s.name, s.field));
    // Only setting needs a setter; a field without one can still be used in a check.
    if (s.kind == StepKind::FieldSet && !f->set)
      throw ScenarioError(sc.file, s.line, fmt::format("{}.{} cannot be set by a step", s.name, s.field));
  }
}

// An explicit frame wins over seconds. At 1/60 s per frame, 1.5 s gives frame 90, and 0.11 s gives
// 6.6, rounded up to 7. Without the slack, a quotient a hair above 6 would push a step at 0.1 s to
// frame 7.
int64_t ScenarioRunner::dueFrame(const ScenarioStep& s) const {
  if (s.atFrame) return *s.atFrame;
  double seconds = s.atSeconds.value_or(0.0);
  // The first frame boundary at or after the time; the slack absorbs decimal times (0.1 s).
  return static_cast<int64_t>(std::ceil(seconds / frameTime_ - 1e-6));
}

// The largest due frame, not that of the last line, since steps may be written out of time order.
// An empty scenario gives 0.
int64_t ScenarioRunner::naturalLength(const Scenario& sc) const {
  int64_t last = 0;
  for (const ScenarioStep& s : sc.steps) last = std::max(last, dueFrame(s));
  return last;
}

void ScenarioRunner::report(const Scenario& sc, const ScenarioStep& s, const std::string& text) {
  std::string line = fmt::format("{}:{}: {}", sc.file, s.line, text);
  failures_.push_back(line);
  logError("{}", line);
}

RunResult ScenarioRunner::run(const Scenario& sc, std::optional<int64_t> frames) {
  // Failures belong to one run, so those of the run before are dropped.
  failures_.clear();
  RunResult result;
  std::vector<const ScenarioStep*> order;
  order.reserve(sc.steps.size());
  for (const ScenarioStep& s : sc.steps) order.push_back(&s);
  // The sort must be stable: steps due at the same frame have to keep their file order, for
  // instance a click and the check that follows it.
  std::stable_sort(order.begin(), order.end(),
                   [&](const ScenarioStep* a, const ScenarioStep* b) { return dueFrame(*a) < dueFrame(*b); });
  const int64_t length = frames ? *frames : naturalLength(sc);
  const float dt = static_cast<float>(frameTime_);

  size_t next = 0;
  int64_t frame = 0;
  bool stop = false;
  while (!stop) {
    // Runs every step due by now, before the next world frame. `next` is advanced even past the
    // step that sets `stop`, so an "end" is not listed among the steps left over.
    for (; next < order.size() && dueFrame(*order[next]) <= frame && !stop; ++next) {
      const ScenarioStep& s = *order[next];
      if (s.kind == StepKind::End || s.kind == StepKind::Quit) {
        result.ended = true;
        result.quit = s.kind == StepKind::Quit;
        logInfo("{}:{}: {} at {:.3f} s (frame {})", sc.file, s.line,
                result.quit ? "the player quits" : "the scenario ends", frame * frameTime_, frame);
        stop = true;
      } else if (isCheck(s.kind)) {
        ++result.checks;
        CheckResult r = checks_.evaluate(s);
        if (!r.passed) {
          ++result.failedChecks;
          report(sc, s,
                 fmt::format("check failed at {:.3f} s (frame {}): {}: expected {}, found {}",
                             frame * frameTime_, frame, s.source, r.expected, r.found));
        }
      } else if (std::string why = actions_.apply(s); !why.empty()) {
        // apply() returns the reason for a failure; an empty string means the step was done.
        ++result.failedSteps;
        report(sc, s,
               fmt::format("step failed at {:.3f} s (frame {}): {}: {}", frame * frameTime_, frame, s.source,
                           why));
      }
    }
    // Tested after the steps, so those due exactly at the last frame still run: with a length of
    // 90, a step due at frame 90 plays after 90 world frames.
    if (stop || frame >= length) break;
    world_.frame(dt);
    ++frame;
    // Asked after each frame, so steps due at the new frame no longer run once the game has quit.
    if (device::Services::of(world_).quitRequested()) {
      // The game quit (the exit dialog): the run ends here like a scenario's "quit".
      result.ended = true;
      result.quit = true;
      logInfo("the game quits at {:.3f} s (frame {})", frame * frameTime_, frame);
      break;
    }
  }
  result.frames = frame;

  // Steps the run did not reach. A check counts as a failure, because its expectation was never
  // tested; an action only gives a warning, and a leftover "end" or "quit" is passed over.
  for (; next < order.size(); ++next) {
    const ScenarioStep& s = *order[next];
    if (isCheck(s.kind)) {
      ++result.unrunChecks;
      report(sc, s,
             fmt::format("never checked: {} (the run ended at {:.3f} s, frame {})", s.source,
                         frame * frameTime_, frame));
    } else if (s.kind != StepKind::End && s.kind != StepKind::Quit) {
      logWarning("{}:{}: never ran: {} (the run ended at {:.3f} s, frame {})", sc.file, s.line, s.source,
                 frame * frameTime_, frame);
    }
  }
  return result;
}

}  // namespace platform::headless
