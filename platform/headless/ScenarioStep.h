#pragma once
// One line of a scenario: when it is due and what it does (an action on the world or a check of
// it). Object paths and object arguments are kept as text and looked up when the step runs,
// because the objects they name may not exist yet when the file is read.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Value.h"

namespace platform::headless {

/// What a step does. Actions change the world; Expect* steps and Shot check it; End and Quit stop
/// the run.
enum class StepKind {
  KeyDown,
  KeyUp,
  KeyTap,
  Axis,
  AxisClear,
  Accel,
  PointerDown,
  PointerDrag,
  PointerUp,
  Click,
  Call,
  SettingSet,
  FieldSet,
  Place,
  TimeScale,
  ExpectScene,
  ExpectActive,
  ExpectInactive,
  ExpectCount,
  ExpectText,
  ExpectSetting,
  ExpectLog,
  ExpectField,
  ExpectTimeScale,
  ExpectEvent,
  ExpectNoText,
  ExpectFocus,
  Shot,
  End,
  Quit,
};

/// True for the Expect* kinds.
bool isCheck(StepKind kind);

/// A typed value as written: a literal, `none`, or `@path` (an object found when the step runs).
struct StepValue {
  /// Literal value (monostate for `none` and for an object path).
  Value literal;
  /// Object path of an `@path` value; empty for a literal.
  std::string objectPath;
  /// True when the line gave a value at all (an operation called without argument has none).
  bool given = false;
};

/// One parsed line. Only the members its kind uses are set.
struct ScenarioStep {
  /// Line number in the file, from 1.
  int line = 0;
  /// The line as written, without its comment, for messages.
  std::string source;
  /// Due time: `at` seconds of unscaled run time, or a frame count (frames completed).
  std::optional<double> atSeconds;
  std::optional<int64_t> atFrame;

  StepKind kind = StepKind::End;
  /// Object path (most steps), or the object name of `expect count`; empty for `expect focus none`.
  std::string path;
  /// Key, axis, operation, setting key, component type, scene name, event type or tag.
  std::string name;
  /// Field name of field steps.
  std::string field;
  /// Text of `expect text`, the part of `expect log` / `expect event`.
  std::string text;
  /// `expect text ... contains "..."`: a substring match rather than exact.
  bool contains = false;
  /// `expect no log` / `expect no event`: the check passes when nothing matches.
  bool negated = false;
  /// `expect count tag:TAG`: count by tag rather than by name.
  bool byTag = false;
  /// Level of `expect log`, when given.
  std::optional<LogLevel> level;
  /// Argument of `call`, value of `field set` / `expect field`.
  StepValue value;
  /// Axis value, time scale, setting value, expected count.
  double number = 0;
  /// Tolerance given with `within` for `expect field`.
  std::optional<double> tolerance;
  /// Accelerometer vector, place position, or pointer position (x, y).
  Vec3 vector{};
  /// Place rotation (Euler degrees), when given.
  std::optional<Vec3> rotation;
  /// Pointer steps: aim at the centre of the widget at `path` rather than at `vector`.
  bool atWidget = false;
  /// `shot NAME sky`: the picture must show sky above the ground.
  bool sky = false;
};

}  // namespace platform::headless
