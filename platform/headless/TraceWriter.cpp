/*
 * Gathers log lines, traced events and setting writes of a run in one list in memory. All three
 * sources end in record(), which stamps the event from the clock, writes it as a line of JSON when
 * a file is open, and then appends it to the list. The mutex guards the list and the file, so the
 * queries see whole events even when a log line arrives from another thread.
 */
#include "platform/headless/TraceWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/settings/Settings.h"

namespace platform::headless {

namespace {

// Only isKnownType() and knownTypesText() use this list. record() does not check it, so an event
// of another type is still kept and written.
constexpr std::array<std::string_view, 14> kKnownTypes = {"usage",   "toast",   "ad",   "file",  "scene",
                                                          "sound",   "message", "call", "click", "tween",
                                                          "setting", "log",     "web",  "quit"};

// Times to the microsecond: enough for frames, and the lines stay readable.
double rounded(double seconds) { return std::round(seconds * 1e6) / 1e6; }

// record() sets these four keys itself, and a field of the same name would overwrite the event's
// own value in the JSON object.
bool reserved(std::string_view key) { return key == "t" || key == "rt" || key == "frame" || key == "type"; }

}  // namespace

TraceWriter::TraceWriter() { addLogSink(this); }

// The store is shared and may live on, while its listener holds a plain pointer to this object, so
// the listener has to go first.
TraceWriter::~TraceWriter() {
  removeLogSink(this);
  if (settings_) settings_->setWriteListener({});
}

void TraceWriter::open(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  if (file.has_parent_path()) {
    std::error_code ec;
    // An error here is ignored because opening the file then fails and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) throw std::runtime_error("cannot write the trace file " + file.string());
}

void TraceWriter::watchSettings(std::shared_ptr<settings::Settings> store) {
  // The old store is released from its listener before the pointer to it is replaced; a null store
  // simply ends the watching.
  if (settings_) settings_->setWriteListener({});
  settings_ = std::move(store);
  if (!settings_) return;
  settings_->setWriteListener([this](std::string_view key, int value) {
    event("setting", {{"key", std::string(key)}, {"value", std::to_string(value)}});
  });
}

void TraceWriter::event(std::string_view type,
                        const std::vector<std::pair<std::string, std::string>>& fields) {
  TraceEvent e;
  e.type = std::string(type);
  e.fields = fields;
  record(std::move(e));
}

void TraceWriter::onLog(LogLevel level, std::string_view text) {
  TraceEvent e;
  e.type = "log";
  e.fields = {{"level", std::string(logLevelName(level))}, {"text", std::string(text)}};
  record(std::move(e));
}

void TraceWriter::record(TraceEvent e) {
  std::lock_guard lock(mutex_);
  if (clock_) {
    e.time = clock_->time().timePrecise();
    e.runTime = clock_->time().unscaledTime();
    e.frame = clock_->time().frameCount();
  }
  if (out_.is_open()) {
    // The ordered object keeps t, rt, frame and type at the front. When a field name occurs twice,
    // the file holds the last value, whereas TraceEvent::get() finds the first.
    nlohmann::ordered_json j;
    j["t"] = rounded(e.time);
    j["rt"] = rounded(e.runTime);
    j["frame"] = e.frame;
    j["type"] = e.type;
    for (const auto& [k, v] : e.fields) j[reserved(k) ? k + "_" : k] = v;
    // Log text is passed through as the game wrote it; bytes that are not UTF-8 become U+FFFD.
    out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing after each line keeps the events so far in the file if the run ends abruptly.
    out_.flush();
  }
  events_.push_back(std::move(e));
}

std::vector<TraceEvent> TraceWriter::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

bool TraceWriter::seen(std::string_view type, std::string_view part) const {
  std::lock_guard lock(mutex_);
  return std::any_of(events_.begin(), events_.end(),
                     [&](const TraceEvent& e) { return e.type == type && e.mentions(part); });
}

bool TraceWriter::seenLog(std::string_view part, const LogLevel* level) const {
  std::lock_guard lock(mutex_);
  return std::any_of(events_.begin(), events_.end(), [&](const TraceEvent& e) {
    if (e.type != "log") return false;
    // Levels are compared by name because onLog() stores the name, not the number.
    if (level && e.get("level") != logLevelName(*level)) return false;
    return e.get("text").find(part) != std::string_view::npos;
  });
}

size_t TraceWriter::size() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

bool TraceWriter::isKnownType(std::string_view type) {
  return std::find(kKnownTypes.begin(), kKnownTypes.end(), type) != kKnownTypes.end();
}

std::string TraceWriter::knownTypesText() {
  std::string out;
  for (std::string_view t : kKnownTypes) {
    if (!out.empty()) out += ", ";
    out += t;
  }
  return out;
}

}  // namespace platform::headless
