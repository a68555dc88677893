#pragma once
// The trace of a run: every event the world traces (scene loaded, message sent, bound call,
// button click, tween completion, ad, toast, file, sound, usage), every log line and every stored-setting
// write, kept in memory for the scenario's checks and, when a file is open, written to it as one JSON object
// per line:
//   {"t": 1.25, "rt": 1.25, "frame": 75, "type": "setting", "key": "Coins", "value": "40"}
// Field values are strings. A field named t, rt, frame or type is written with a trailing "_".

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/TraceEvent.h"

namespace platform::settings {
class Settings;
}

namespace platform::headless {

/// Trace sink and log sink of a headless run. Receives log lines from construction to
/// destruction; create it before the world it traces and destroy it after.
class TraceWriter final : public TraceSink, public LogSink {
 public:
  TraceWriter();
  ~TraceWriter() override;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  /// Starts writing to `file` (created or truncated). Throws std::runtime_error naming it.
  void open(const std::filesystem::path& file);
  /// Reads times and frame numbers from `world` (null: stop reading it, before it is destroyed).
  void setClock(const World* world) { clock_ = world; }
  /// Records every write committed to `store` (replaces the store's write listener; removed
  /// again when this trace is destroyed, which keeps the store alive until then).
  void watchSettings(std::shared_ptr<settings::Settings> store);

  /// TraceSink: records an event of `type`.
  void event(std::string_view type, const std::vector<std::pair<std::string, std::string>>& fields) override;
  /// LogSink: records a "log" event {level, text}.
  void onLog(LogLevel level, std::string_view text) override;

  /// Every event so far, oldest first.
  std::vector<TraceEvent> events() const;
  /// True when an event of `type` mentioning `part` (empty: any) has been seen.
  bool seen(std::string_view type, std::string_view part) const;
  /// True when a log line containing `part` at `level` (null: any level) has been seen.
  bool seenLog(std::string_view part, const LogLevel* level) const;
  /// Number of events so far.
  size_t size() const;

  /// True for the event types a scenario may expect: usage, toast, ad, file, scene, sound,
  /// message, call, click, tween, setting, log.
  static bool isKnownType(std::string_view type);
  /// The known types, comma-separated, for messages.
  static std::string knownTypesText();

 private:
  void record(TraceEvent e);

  mutable std::mutex mutex_;
  const World* clock_ = nullptr;
  std::ofstream out_;
  std::vector<TraceEvent> events_;
  std::shared_ptr<settings::Settings> settings_;
};

}  // namespace platform::headless
