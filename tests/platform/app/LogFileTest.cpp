/*
 * Checks on real files in a temporary folder that a new log moves the previous one aside, and that
 * the run goes on when it can't. One "run" is the lifetime of one LogFile, during which the
 * platform's log lines land in its file. The tests read the files back only after that lifetime
 * has ended.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/app/LogFile.h"
#include "platform/core/Log.h"

using platform::app::LogFile;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct LogFolder : ::testing::Test {
  fs::path dir =
      fs::temp_directory_path() / ("limo-logfile-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // SetUp does not make the "state" folder, so opening the log has to create it.
  fs::path file = dir / "state" / "limo.log";
  void SetUp() override {
    fs::remove_all(dir);
    platform::setLogToStderr(false);
  }
  void TearDown() override {
    platform::setLogToStderr(true);
    fs::remove_all(dir);
  }
  // `log` is destroyed on return, which ends the run; the next call then finds this file as the
  // previous log.
  void runOnce(const std::string& line) {
    LogFile log(file);
    ASSERT_TRUE(log.ok());
    platform::logInfo("{}", line);
  }
};

TEST_F(LogFolder, EachStartKeepsThePreviousRunsLogAsDotOne) {
  runOnce("first run");
  EXPECT_FALSE(fs::exists(dir / "state" / "limo.log.1"));
  runOnce("second run");
  EXPECT_NE(slurp(dir / "state" / "limo.log.1").find("first run"), std::string::npos);
  EXPECT_EQ(slurp(file).find("first run"), std::string::npos);
  EXPECT_NE(slurp(file).find("second run"), std::string::npos);
  runOnce("third run");  // the one before the previous goes
  std::string kept = slurp(dir / "state" / "limo.log.1");
  EXPECT_NE(kept.find("second run"), std::string::npos);
  EXPECT_EQ(kept.find("first run"), std::string::npos);
}

TEST_F(LogFolder, APreviousLogThatCannotBeKeptIsAWarningAndTheRunGoesOn) {
  runOnce("first run");
  fs::create_directories(dir / "state" / "limo.log.1" / "in-the-way");  // a rename onto it fails
  // Outlives the block below, so it holds the warning raised while the log is being opened.
  platform::LogCapture capture;
  {
    LogFile log(file);
    EXPECT_TRUE(log.ok());
    platform::logInfo("second run");
  }
  EXPECT_TRUE(capture.contains(platform::LogLevel::Warning, "previous log was not kept"));
  std::string now = slurp(file);
  EXPECT_NE(now.find("previous log was not kept"), std::string::npos);
  EXPECT_NE(now.find("second run"), std::string::npos);
}

}  // namespace
