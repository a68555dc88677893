/*
 * Drives a TraceWriter through a real World and then reads its JSON Lines file back to compare
 * what landed there. The writer gathers from three sides: events the world passes to its trace
 * sink, log messages, and writes to the watched settings store. Each record is stamped from the
 * world set as its clock. The file is read only after the writer's scope has closed, and a second
 * test covers a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/TraceWriter.h"
#include "platform/settings/MemorySettings.h"

using namespace platform;
using namespace platform::headless;

namespace {

std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

}  // namespace

TEST(TraceWriter, WritesEventsLogLinesAndSettingWritesWithTheirTimes) {
  setLogToStderr(false);
  auto file = std::filesystem::temp_directory_path() / "limo-trace-writer-test.jsonl";
  auto store = std::make_shared<settings::MemorySettings>();
  {
    TraceWriter trace;
    trace.open(file);
    {
      World world;
      world.setSettings(store);
      trace.watchSettings(store);
      trace.setClock(&world);
      world.setTraceSink(&trace);
      world.time().setTimeScale(0.5f);
      // Three frames of 0.1 s at time scale 0.5 give the stamps checked below: game time t = 0.15,
      // real time rt = 0.3, frame = 3.
      for (int i = 0; i < 3; ++i) world.frame(0.1f);
      // A field named like a fixed key keeps its value under another name.
      world.trace("ad", {{"type", "interstitial"}, {"network", "A"}});
      logWarning("odd bytes \xff here");
      world.settings().setInt("Coins", 7);
      // The world dies at the end of this block while the writer lives on, so the writer must let
      // go of its clock first.
      trace.setClock(nullptr);
    }
    EXPECT_TRUE(trace.seen("ad", "interstitial"));
    EXPECT_FALSE(trace.seen("ad", "rewarded"));
    LogLevel warning = LogLevel::Warning, error = LogLevel::Error;
    // The level is passed by pointer as a filter: the same text is found as a warning but not as
    // an error.
    EXPECT_TRUE(trace.seenLog("odd bytes", &warning));
    EXPECT_FALSE(trace.seenLog("odd bytes", &error));
    EXPECT_EQ(trace.size(), 3u);
  }
  // Once the trace is gone the store no longer reports to it.
  store->setInt("Later", 1);
  // Restored before the ASSERT below, which returns from the test when it fails and would leave
  // logging muted.
  setLogToStderr(true);

  std::vector<std::string> lines = readLines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"t":0.15,"rt":0.3,"frame":3,"type":"ad","type_":"interstitial","network":"A"})");
  nlohmann::json log = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(log["type"], "log");
  EXPECT_EQ(log["level"], "warning");
  // A lone 0xFF byte is not valid UTF-8, so it arrives as U+FFFD, the three bytes EF BF BD, and
  // the line stays parseable JSON.
  EXPECT_EQ(log["text"], "odd bytes \xEF\xBF\xBD here");
  EXPECT_EQ(lines[2], R"({"t":0.15,"rt":0.3,"frame":3,"type":"setting","key":"Coins","value":"7"})");
  std::filesystem::remove(file);
}

TEST(TraceWriter, RefusesAFileItCannotWrite) {
  TraceWriter trace;
  // /proc is a kernel file system where no ordinary directories can be made, so creating the
  // parent folder first would not help either.
  EXPECT_THROW(trace.open("/proc/limo-no/trace.jsonl"), std::runtime_error);
}
