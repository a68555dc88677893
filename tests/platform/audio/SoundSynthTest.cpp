// Sounds made in code: every preset is a sound of sensible length and level, loops join without
// a seam, and wrong descriptions say what is wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetCatalogue.h"

namespace platform::audio {
namespace {

using nlohmann::json;

// The largest step between neighbouring samples, used as the yardstick for a loop's join. Fewer
// than two samples give 0.
int maxStep(const std::vector<int16_t>& s) {
  int m = 0;
  for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(int(s[i]) - int(s[i - 1])));
  return m;
}

TEST(SoundSynth, EveryPresetIsShortAtItsVolumeAndLoopsJoinWithoutASeam) {
  for (std::string_view p : SoundSynth::presets()) {
    std::string why;
    // Volume 0.5 fixes the peak expected below: half of 32767 within 0.01, so roughly 16056 to
    // 16711.
    auto c = SoundSynth::make(json{{"preset", p}, {"volume", 0.5}}, why);
    ASSERT_TRUE(c) << p << ": " << why;
    EXPECT_EQ(c->rate, 44100);
    float limit = p == "music" ? 25.0f : 2.0f;
    EXPECT_GT(c->seconds(), 0.02f) << p;
    EXPECT_LT(c->seconds(), limit) << p;
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit in an int16_t.
    for (int16_t v : c->samples) peak = std::max(peak, std::abs(int(v)));
    EXPECT_NEAR(peak / 32767.0, 0.5, 0.01) << p;
    // The list of looping presets is kept by hand here; a new seamless preset fails the next check
    // until it is added.
    bool loops = p == "engine" || p == "skid" || p == "music";
    EXPECT_EQ(c->seamless, loops) << p;
    // The join of a loop (last sample to first) is no bigger a step than the sound makes anyway;
    // a clip that ends fades to silence.
    int join = std::abs(int(c->samples.front()) - int(c->samples.back()));
    // A loop may step at its join by one unit more than its largest inner step. Other clips must
    // end below 200 of 32767, about 0.6 % of full scale.
    if (loops)
      EXPECT_LE(join, maxStep(c->samples) + 1) << p;
    else
      EXPECT_LT(std::abs(int(c->samples.back())), 200) << p;
  }
}

TEST(SoundSynth, ToneSlidesFromItsPitch) {
  std::string why;
  auto c = SoundSynth::make(json{{"wave", "sine"}, {"hz", 200}, {"toHz", 400}, {"seconds", 1}}, why);
  ASSERT_TRUE(c) << why;
  // Counts sign changes between neighbours; a sample of exactly 0 counts as positive.
  auto crossings = [&](size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (c->samples[i - 1] < 0) != (c->samples[i] < 0);
    return n;
  };
  // Zero crossings per 0.1 s: two per cycle.
  EXPECT_NEAR(crossings(0, 4410), 2 * 21, 3);
  // The last 0.1 s, from 0.9 × 44100 = 39690. It allows 73 to 79 crossings, about 365 to 395 Hz. A
  // tone stuck at 200 Hz would give about 40 and fail here, though it passes the check above.
  EXPECT_NEAR(crossings(39690, 44100), 2 * 38, 3);
}

TEST(SoundSynth, WrongDescriptionsSayWhatIsWrong) {
  struct Case {
    json synth;
    const char* says;
  };
  // Each description has one fault, and the message must contain the words that point to it.
  for (const Case& c :
       {Case{json{{"preset", "trumpet"}}, "unknown preset"}, Case{json{{"wave", "pulse"}}, "unknown wave"},
        Case{json{{"wave", "sine"}, {"hz", -5}}, "\"hz\""},
        Case{json{{"preset", "click"}, {"volume", 2}}, "\"volume\""},
        Case{json{{"hz", 5}}, "needs a \"preset\" or a \"wave\""}, Case{json(3), "an object"}}) {
    std::string why;
    EXPECT_FALSE(SoundSynth::make(c.synth, why)) << c.synth.dump();
    EXPECT_NE(why.find(c.says), std::string::npos) << c.synth.dump() << ": " << why;
  }
}

TEST(SoundBank, ClipsComeFromSynthOrWavAndWrongOnesAreSilentWithAWarning) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "limo-soundbank-test";
  fs::create_directories(dir / "sounds");
  // 2205 samples at 22050 Hz last 0.1 s. The rate differs from the presets' 44100, so the check
  // below shows that the file's own rate is kept.
  SoundClip tone{22050, std::vector<int16_t>(2205, 1000), false};
  std::string why;
  ASSERT_TRUE(WavFile::write(dir / "sounds" / "beep.wav", tone, why)) << why;
  auto catalogue = scene::AssetCatalogue::parse(
      R"({"scenes": [], "sounds": [{"name": "Click", "synth": {"preset": "click"}},
          {"name": "Beep", "file": "sounds/beep.wav"}, {"name": "Bad", "synth": {"preset": "kazoo"}}]})",
      dir, "test");
  SoundBank bank;
  bank.setSource(&catalogue, dir);
  EXPECT_TRUE(bank.has("Click"));
  ASSERT_TRUE(bank.has("Beep"));
  EXPECT_EQ(bank.clip("Beep").rate, 22050);
  EXPECT_EQ(bank.clip("Beep").samples, tone.samples);
  // Capturing starts only now, so the count below covers just the two wrong names.
  LogCapture log;
  EXPECT_FALSE(bank.has("Bad"));
  EXPECT_FALSE(bank.has("Missing"));
  // An unknown name still yields a clip of some length, so callers always have something to play.
  EXPECT_GT(bank.clip("Missing").seconds(), 0);
  // "Missing" was asked for twice, by has() and clip(), yet adds one warning; "Bad" adds the
  // other.
  EXPECT_EQ(log.count("plays as silence"), 2);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform::audio
