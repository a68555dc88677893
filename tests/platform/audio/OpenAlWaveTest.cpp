// Sound checked as a listener would: OpenAL Soft's wave-writer driver records what the game
// plays into a WAV file, and the recording is measured. An engine loop played while its pitch
// rises must rise in pitch, with no gap and no click.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/audio/OpenAlAudio.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/WavFile.h"
#include "platform/scene/AssetCatalogue.h"

namespace platform::audio {
namespace {

namespace fs = std::filesystem;

// Fundamental frequency of `x` (autocorrelation peak between `lo` and `hi` Hz).
double pitchOf(const std::vector<float>& x, size_t from, size_t length, int rate, double lo, double hi) {
  size_t minLag = size_t(rate / hi), maxLag = size_t(rate / lo);
  double best = -1;
  size_t bestLag = minLag;
  for (size_t lag = minLag; lag <= maxLag; ++lag) {
    double sum = 0, e1 = 0, e2 = 0;
    for (size_t i = from; i < from + length; ++i) {
      sum += double(x[i]) * x[i + lag];
      e1 += double(x[i]) * x[i];
      e2 += double(x[i + lag]) * x[i + lag];
    }
    double r = sum / std::sqrt(e1 * e2 + 1e-12);
    if (r > best) best = r, bestLag = lag;
  }
  return double(rate) / double(bestLag);
}

TEST(OpenAlWave, EngineLoopWithRisingPitchIsRecordedRisingWithoutGapsOrClicks) {
  fs::path dir = fs::temp_directory_path() / "limo-wave-test";
  fs::create_directories(dir);
  fs::path wav = dir / "engine.wav", conf = dir / "alsoft.conf";
  fs::remove(wav);
  {
    std::ofstream c(conf);
    c << "[general]\ndrivers=wave\nfrequency=44100\nchannels=mono\nsample-type=int16\n[wave]\nfile="
      << wav.string() << "\n";
  }
  // OpenAL Soft reads its configuration when the library first starts in this process.
  setenv("ALSOFT_CONF", conf.c_str(), 1);

  auto catalogue = scene::AssetCatalogue::parse(
      R"({"scenes": [], "sounds": [{"name": "Engine", "synth": {"preset": "engine", "hz": 48}}]})", dir,
      "test");
  SoundBank bank;
  bank.setSource(&catalogue, dir);
  std::string why;
  {
    auto audio = OpenAlAudio::open(bank, why);
    if (!audio) GTEST_SKIP() << "OpenAL's wave writer cannot start: " << why;
    VoiceParams p;
    p.clip = "Engine";
    p.loop = true;
    p.volume = 0.8f;
    VoiceId v = audio->startVoice(p);
    // The car accelerates: pitch 1 → 2 over two seconds, retuned every 20 ms as a frame would.
    auto start = std::chrono::steady_clock::now();
    for (;;) {
      double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (t > 2.2) break;
      audio->setVoicePitch(v, float(1.0 + std::min(t, 2.0) / 2.0));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    audio->stopVoice(v);
  }
  if (!fs::exists(wav))
    GTEST_SKIP() << "OpenAL did not use its wave writer (it was started before this test)";
  auto rec = WavFile::read(wav, why);
  ASSERT_TRUE(rec) << why;
  const std::vector<float>& x = rec->mono;
  const int rate = rec->rate;
  ASSERT_GT(x.size(), size_t(rate * 2));

  // Where the sound is: from the first loud sample for two seconds.
  size_t first = 0;
  while (first < x.size() && std::fabs(x[first]) < 0.05f) ++first;
  ASSERT_LT(first + size_t(rate * 2.0), x.size()) << "too little sound recorded";

  // No gap: every 10 ms holds sound.
  size_t win = size_t(rate / 100);
  for (size_t at = first; at + win < first + size_t(rate * 2.0); at += win) {
    double e = 0;
    for (size_t i = at; i < at + win; ++i) e += double(x[i]) * x[i];
    ASSERT_GT(std::sqrt(e / double(win)), 0.05) << "a gap at " << double(at - first) / rate << " s";
  }
  // No click: no jump between samples larger than the wave itself ever makes.
  float peak = 0, jump = 0;
  for (size_t i = first + 1; i < first + size_t(rate * 2.0); ++i) {
    peak = std::max(peak, std::fabs(x[i]));
    jump = std::max(jump, std::fabs(x[i] - x[i - 1]));
  }
  EXPECT_LT(jump, 0.3f * peak) << "a click: a sample jumps by " << jump << " (peak " << peak << ")";

  // The pitch rises: half the firing rate (24 Hz at pitch 1) measured every 0.2 s.
  std::vector<double> pitches;
  for (double t = 0.1; t < 1.9; t += 0.2)
    pitches.push_back(pitchOf(x, first + size_t(t * rate), size_t(rate * 0.1), rate, 15, 80));
  for (size_t i = 1; i < pitches.size(); ++i)
    EXPECT_GE(pitches[i], pitches[i - 1] * 0.97) << "pitch fell at window " << i;
  EXPECT_NEAR(pitches.back() / pitches.front(), 1.8, 0.25)
      << "first " << pitches.front() << " Hz, last " << pitches.back() << " Hz";
}

}  // namespace
}  // namespace platform::audio
