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

bool usesType(StepKind k) { return k == StepKind::FieldSet || k == StepKind::ExpectField; }

}  // namespace

ScenarioRunner::ScenarioRunner(World& world, TraceWriter& trace)
    : world_(world), actions_(world), checks_(world, trace) {}

void ScenarioRunner::setFrameTime(double seconds) {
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
    if (s.kind == StepKind::FieldSet && !f->set)
      throw ScenarioError(sc.file, s.line, fmt::format("{}.{} cannot be set by a step", s.name, s.field));
  }
}

int64_t ScenarioRunner::dueFrame(const ScenarioStep& s) const {
  if (s.atFrame) return *s.atFrame;
  double seconds = s.atSeconds.value_or(0.0);
  // The first frame boundary at or after the time; the slack absorbs decimal times (0.1 s).
  return static_cast<int64_t>(std::ceil(seconds / frameTime_ - 1e-6));
}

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
  begin(sc, frames);
  while (dueSteps() && frame()) {
  }
  return finish();
}

void ScenarioRunner::begin(const Scenario& sc, std::optional<int64_t> frames) {
  failures_.clear();
  result_ = RunResult{};
  scenario_ = &sc;
  order_.clear();
  order_.reserve(sc.steps.size());
  for (const ScenarioStep& s : sc.steps) order_.push_back(&s);
  std::stable_sort(order_.begin(), order_.end(),
                   [&](const ScenarioStep* a, const ScenarioStep* b) { return dueFrame(*a) < dueFrame(*b); });
  length_ = frames ? *frames : naturalLength(sc);
  next_ = 0;
  frame_ = 0;
  stop_ = false;
}

bool ScenarioRunner::dueSteps() {
  for (; next_ < order_.size() && dueFrame(*order_[next_]) <= frame_ && !stop_; ++next_)
    runStep(*order_[next_]);
  return !stop_ && frame_ < length_;
}

void ScenarioRunner::runStep(const ScenarioStep& s) {
  const Scenario& sc = *scenario_;
  if (s.kind == StepKind::End || s.kind == StepKind::Quit) {
    result_.ended = true;
    result_.quit = s.kind == StepKind::Quit;
    logInfo("{}:{}: {} at {:.3f} s (frame {})", sc.file, s.line,
            result_.quit ? "the player quits" : "the scenario ends", frame_ * frameTime_, frame_);
    stop_ = true;
  } else if (isCheck(s.kind)) {
    ++result_.checks;
    CheckResult r = checks_.evaluate(s);
    if (!r.passed) {
      ++result_.failedChecks;
      report(sc, s,
             fmt::format("check failed at {:.3f} s (frame {}): {}: expected {}, found {}",
                         frame_ * frameTime_, frame_, s.source, r.expected, r.found));
    }
  } else if (std::string why = actions_.apply(s); !why.empty()) {
    ++result_.failedSteps;
    report(sc, s,
           fmt::format("step failed at {:.3f} s (frame {}): {}: {}", frame_ * frameTime_, frame_, s.source,
                       why));
  }
}

bool ScenarioRunner::frame() {
  world_.frame(static_cast<float>(frameTime_));
  ++frame_;
  if (!device::Services::of(world_).quitRequested()) return true;
  // The game quit (the exit dialog): the run ends here like a scenario's "quit".
  result_.ended = true;
  result_.quit = true;
  logInfo("the game quits at {:.3f} s (frame {})", frame_ * frameTime_, frame_);
  stop_ = true;
  return false;
}

RunResult ScenarioRunner::finish() {
  const Scenario& sc = *scenario_;
  result_.frames = frame_;
  for (; next_ < order_.size(); ++next_) {
    const ScenarioStep& s = *order_[next_];
    if (isCheck(s.kind)) {
      ++result_.unrunChecks;
      report(sc, s,
             fmt::format("never checked: {} (the run ended at {:.3f} s, frame {})", s.source,
                         frame_ * frameTime_, frame_));
    } else if (s.kind != StepKind::End && s.kind != StepKind::Quit) {
      logWarning("{}:{}: never ran: {} (the run ended at {:.3f} s, frame {})", sc.file, s.line, s.source,
                 frame_ * frameTime_, frame_);
    }
  }
  scenario_ = nullptr;
  return result_;
}

}  // namespace platform::headless
