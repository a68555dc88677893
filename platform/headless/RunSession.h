#pragma once
// What one run of the game is made of, however it is driven: the stored settings (SQLite in the
// data folder, or in memory), the trace (a file when asked), the world with its seed, scene
// loader and device folders, the first scene and the run's length. The window and the headless
// program build their runs with it and bring the rest in a RunDriver (RunDriver.h), which also
// owns the frame loop's three steps; run() calls the driver in the order written there.
//
// Refusals are logged as errors and end the run with kRefused: a trace file or settings store
// that cannot be opened, a first scene that is unknown or fails to load, a scene asked for
// without an assets folder. A run with neither a loader nor an assets folder opens no scene and
// plays on what the set-up hook built.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/headless/HeadlessOptions.h"
#include "platform/headless/TraceWriter.h"

namespace platform::scene {
class SceneFiles;
}

namespace platform::headless {

class RunDriver;

/// How long a run lasts: frames, or seconds of run time; neither: until the driver ends it.
struct RunLength {
  std::optional<int64_t> frames;
  std::optional<double> seconds;

  /// The length in frames of `frameTime` seconds (a time rounded up to whole frames), with
  /// `otherwise` seconds when no length is given (none: no length).
  std::optional<int64_t> inFrames(double frameTime, std::optional<double> otherwise = std::nullopt) const;
  /// True once `drawn` frames over `elapsed` real seconds reach the length.
  bool reached(int64_t drawn, double elapsed) const;
};

class RunSession {
 public:
  /// Exit code of a run that could not be set up.
  static constexpr int kRefused = 2;

  /// A run of `options` (kept by reference: they must outlive the session). With
  /// `traceWithoutFile`, the world is traced even when no trace file is asked for (a scenario's
  /// checks read the trace); otherwise only into the file.
  RunSession(const HeadlessOptions& options, bool traceWithoutFile);
  /// The world goes first, while the trace still takes the log lines of its teardown.
  ~RunSession();
  RunSession(const RunSession&) = delete;
  RunSession& operator=(const RunSession&) = delete;

  /// Builds the run, plays it with `driver` and returns the exit code (the driver's, or
  /// kRefused).
  int run(RunDriver& driver);

  const HeadlessOptions& options() const { return options_; }
  RunLength length() const { return {options_.frames, options_.seconds}; }
  /// The world (null until built, and when the run was refused before it).
  World* world() { return world_.get(); }
  /// The trace: every log line since this session was made, and the world's events.
  TraceWriter& trace() { return trace_; }
  const TraceWriter& trace() const { return trace_; }
  /// The scene files under the assets folder when the session reads them itself (null when
  /// the options hand in a loader, or there is no assets folder).
  scene::SceneFiles* sceneFiles() { return files_.get(); }

 private:
  int build(RunDriver& driver);
  void makeWorld();
  int openFirstScene(RunDriver& driver);
  void play(RunDriver& driver);
  int refuse(RunDriver& driver, const std::string& why);

  const HeadlessOptions& options_;
  bool traceWithoutFile_;
  // The trace outlives the world: components still log and trace while it is torn down.
  TraceWriter trace_;
  std::shared_ptr<settings::Settings> store_;
  std::unique_ptr<scene::SceneFiles> files_;
  SceneLoader* loader_ = nullptr;
  std::unique_ptr<World> world_;
};

}  // namespace platform::headless
