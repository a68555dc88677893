/*
 * Builds sound clips by calculation from a JSON description. make() reads the parameters, has one
 * generator fill a float buffer at whatever level suits it, then fades the end of clips that do
 * not loop, scales the peak to the wanted volume and converts to 16 bits. Generators therefore
 * need not care about overall loudness, only about the balance within the sound. Looping ones must
 * return a buffer whose end runs into its start, because make() leaves their ends alone.
 */
#include "platform/audio/SoundSynth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>

namespace platform::audio {

namespace {

constexpr double kTau = 6.283185307179586;
// A double, so that sample indices divided by it give fractional seconds.
constexpr double kRate = SoundSynth::kRate;

using Buffer = std::vector<float>;

// A xorshift generator. The fixed seed makes a sound come out the same each time it is built, and
// it must not be 0, as the state would then stay 0. The top 24 bits are scaled to a range from -1
// to just under 1.
struct Noise {
  uint32_t s = 0x2545F491u;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return float(s >> 8) / 8388608.0f - 1.0f;
  }
};

// A state-variable filter: band-pass and low-pass outputs for a cutoff in Hz.
struct Svf {
  // The filter's memory from one sample to the next, so each sound needs its own instance, run
  // once per sample in order.
  float low = 0, band = 0;
  float q = 0.7f;
  float run(float in, float hz) {
    // The cap on the cutoff bounds the coefficient, since this kind of filter becomes unstable
    // when it grows too large.
    float f = 2.0f * float(std::sin(3.14159265 * std::min(hz, 16000.0f) / kRate));
    low += f * band;
    // A larger q feeds back less of the band signal, which damps less and gives a sharper peak
    // around the cutoff.
    float high = in - low - band / q;
    band += f * high;
    return band;
  }
};

// Equal-tempered pitch: note 69 is 440 Hz and 12 notes double it, so 81 is 880 Hz and 60 about
// 261.6 Hz.
float midi(int note) { return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f); }

// At least one sample, so that no buffer is empty and lengths can be divided by.
size_t samplesOf(double seconds) { return size_t(std::max(1.0, std::round(seconds * kRate))); }

// Adds a decaying partial: frequency hz, amplitude, decay seconds (to 1/e), from `at` seconds.
void bell(Buffer& b, double at, double hz, float amp, double decay, double attack = 0.002) {
  size_t start = size_t(at * kRate);
  // Stops after seven decay times, where the level is below a thousandth, or at the buffer's end.
  // The inner min makes the room 0 when `start` lies past the end; a plain subtraction would wrap
  // to a huge unsigned number.
  size_t n = std::min(b.size() - std::min(b.size(), start), samplesOf(decay * 7));
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double env = std::min(1.0, t / attack) * std::exp(-t / decay);
    b[start + i] += amp * float(env * std::sin(kTau * hz * t));
  }
}

// Folds the `tail` samples past `loop` into its start, so that the clip repeats without a seam.
Buffer crossfadeLoop(Buffer b, size_t loop) {
  // The buffer must be at least `loop` long and the tail no longer than the loop. The first output
  // sample is b[loop], the natural successor of b[loop - 1], so playback runs on across the seam;
  // the head's own samples then take over. With a tail of 4, sample 1 is a quarter head and three
  // quarters tail.
  size_t tail = b.size() - loop;
  for (size_t i = 0; i < tail; ++i) {
    float k = float(i) / float(tail);
    b[i] = b[i] * k + b[loop + i] * (1 - k);
  }
  b.resize(loop);
  return b;
}

Buffer engine(float hz, double seconds) {
  // Whole cycles of half the firing rate fit the loop exactly, so every harmonic repeats.
  size_t n = samplesOf(seconds);
  // At 48 Hz for 1 s, 24 cycles fit, so the base is 24 Hz and the strongest partial, the second,
  // lands on 48. At 48.6 Hz the 24.3 cycles round to 24 as well. The lower limit keeps at least
  // one cycle in very short loops.
  double base = std::max(1.0, std::round(hz * 0.5 * double(n) / kRate)) * kRate / double(n);
  const float amps[12] = {0.35f, 1.0f, 0.22f, 0.5f, 0.12f, 0.3f, 0.08f, 0.16f, 0.05f, 0.08f, 0.03f, 0.04f};
  const float phase[12] = {0.0f, 1.3f, 2.1f, 0.4f, 2.9f, 1.7f, 0.8f, 2.4f, 1.1f, 0.2f, 2.6f, 1.9f};
  Buffer b(n);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double v = 0;
    for (int m = 0; m < 12; ++m) v += amps[m] * std::sin(kTau * base * (m + 1) * t + phase[m]);
    // Soft limiting looks at one sample at a time, so it adds colour without disturbing the loop.
    b[i] = float(std::tanh(0.9 * v));
  }
  return b;
}

// Two short sine pings an octave apart, with a noise burst that dies away faster than either.
Buffer click() {
  Buffer b(samplesOf(0.035));
  Noise noise;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate;
    b[i] = float(std::sin(kTau * 2200 * t) * std::exp(-t / 0.004) +
                 0.5 * std::sin(kTau * 1100 * t) * std::exp(-t / 0.008)) +
           0.15f * noise.next() * float(std::exp(-t / 0.0015));
  }
  return b;
}

// Partials at 2.76 and 5.4 times the pitch are not whole multiples, which gives the metallic ring;
// the higher a partial, the quieter it is and the sooner it fades.
void bellNote(Buffer& b, double at, double hz, float amp, double decay) {
  bell(b, at, hz, amp, decay);
  bell(b, at, hz * 2.0, amp * 0.35f, decay * 0.5);
  bell(b, at, hz * 2.76, amp * 0.18f, decay * 0.3);
  bell(b, at, hz * 5.4, amp * 0.06f, decay * 0.15);
}

// Two overlapping notes, about 1047 Hz and then 1568 Hz, the second 0.09 s later.
Buffer chime() {
  Buffer b(samplesOf(1.3));
  bellNote(b, 0.0, midi(84), 0.8f, 0.45);
  bellNote(b, 0.09, midi(91), 0.7f, 0.55);
  return b;
}

Buffer star() {
  Buffer b(samplesOf(1.1));
  const int notes[4] = {84, 88, 91, 96};
  // Rising notes 0.1 s apart, each ringing longer than the one before. What still rings at the
  // buffer's end is cut there and smoothed by the fade in make().
  for (int k = 0; k < 4; ++k) bellNote(b, 0.1 * k, midi(notes[k]), k == 3 ? 0.5f : 0.7f, 0.3 + 0.08 * k);
  return b;
}

Buffer swoosh(double seconds) {
  Buffer b(samplesOf(seconds));
  Noise noise;
  Svf f;
  f.q = 1.2f;
  for (size_t i = 0; i < b.size(); ++i) {
    double x = double(i) / double(b.size());
    double env = std::pow(std::sin(3.14159265 * x), 2.0);
    // Sweeps from 400 Hz up to 3000 and back. The exponent puts the top at about 42% of the
    // length, a little before the loudest point at 50%.
    float cutoff = float(400 + 2600 * std::sin(3.14159265 * std::pow(x, 0.8)));
    b[i] = float(env) * f.run(noise.next(), cutoff);
  }
  return b;
}

Buffer crash() {
  Buffer b(samplesOf(0.9));
  Noise noise;
  Svf low;
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate;
    double hz = 40 + 35 * std::exp(-t / 0.05);
    // Phase is summed step by step because the pitch falls from 75 towards 40 Hz; multiplying the
    // current pitch by the elapsed time would give the wrong frequency.
    phase += kTau * hz / kRate;
    float thump = float(std::sin(phase) * std::exp(-t / 0.12));
    float cutoff = float(800 + 5200 * std::exp(-t / 0.08));
    // The returned band-pass value is dropped on purpose; the next line reads the low-pass output
    // that the call updated.
    low.run(noise.next(), cutoff);
    float crunch = low.low * float(std::exp(-t / 0.22)) * (1.0f + 0.6f * float(std::sin(kTau * 23 * t)));
    b[i] = 0.9f * thump + 0.8f * crunch;
  }
  const double metal[5] = {523, 1231, 2049, 2887, 3701};
  for (int k = 0; k < 5; ++k) bell(b, 0.01 * k, metal[k], 0.12f, 0.18 + 0.06 * k);
  return b;
}

Buffer skid(double seconds) {
  // The extra 0.08 s is material for crossfadeLoop(): noise and wobbles need not fit whole cycles
  // into the loop, so the ends would not meet by themselves.
  size_t loop = samplesOf(seconds), tail = samplesOf(0.08);
  Buffer b(loop + tail);
  Noise noise;
  Svf f;
  f.q = 4;
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate;
    double hz = 1150 + 30 * std::sin(kTau * 6 * t) + 12 * std::sin(kTau * 2.5 * t);
    phase += kTau * hz / kRate;
    float tone = float(std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase));
    b[i] = 0.6f * tone * float(0.8 + 0.2 * std::sin(kTau * 9 * t)) + 0.5f * f.run(noise.next(), 1500);
  }
  return crossfadeLoop(std::move(b), loop);
}

Buffer horn(float hz, double seconds) {
  Buffer b(samplesOf(seconds));
  float low = 0;
  // Two notes about a major third apart: 415 Hz sounds with roughly 523 Hz.
  const double tones[2] = {hz, hz * 1.26};
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate;
    double v = 0;
    for (double f : tones)
      for (int m = 1; m <= 8; ++m) v += std::sin(kTau * f * m * t) / m;
    // The smallest of the three wins: a 12 ms rise, full level, then a 60 ms fall to the end.
    double env = std::min({1.0, t / 0.012, (seconds - t) / 0.06});
    // A one-pole low-pass: each sample moves a quarter of the way to the input, which dulls the
    // upper harmonics.
    low += 0.25f * (float(v * env) - low);
    b[i] = low;
  }
  return b;
}

Buffer shutter() {
  Buffer b(samplesOf(0.2));
  Noise noise;
  Svf f1, f2;
  f1.q = f2.q = 3;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate;
    float first = f1.run(noise.next(), 3500) * float(std::exp(-t / 0.004));
    // Time since the second clack, which comes 75 ms after the first; while it is negative, the
    // second filter and the thump stay silent.
    double t2 = t - 0.075;
    float second = t2 >= 0 ? f2.run(noise.next(), 2600) * float(std::exp(-t2 / 0.006)) * 1.3f : 0.0f;
    float thump = t2 >= 0 ? float(std::sin(kTau * 140 * t2) * std::exp(-t2 / 0.015)) * 0.5f : 0.0f;
    b[i] = first + second + thump + float(0.4 * std::sin(kTau * 1800 * t) * std::exp(-t / 0.003));
  }
  return b;
}

Buffer ignition() {
  // The starter cranks (uneven pulses), then the engine catches and settles.
  Buffer b(samplesOf(1.2));
  Noise noise;
  Svf f;
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate;
    if (t < 0.55) {
      // Squaring the 7 Hz swing narrows its peaks, so the cranking comes in separate bursts.
      double crank = 0.5 + 0.5 * std::sin(kTau * 7 * t);
      b[i] = float(crank * crank) * (0.6f * f.run(noise.next(), 900) + 0.4f * float(std::sin(kTau * 55 * t)));
    } else {
      double k = t - 0.55;
      // The engine catches at 108 Hz and settles towards 48. Its level rises from 0 over 30 ms,
      // then eases down to 60%.
      double hz = 48 + 60 * std::exp(-k / 0.12);
      phase += kTau * hz / kRate;
      double v = std::sin(phase) + 0.5 * std::sin(2 * phase + 1.3) + 0.25 * std::sin(3 * phase + 0.4);
      b[i] = float(std::tanh(0.9 * v) * std::min(1.0, k / 0.03) * (0.6 + 0.4 * std::exp(-k / 0.2)));
    }
  }
  return b;
}

// A low 95 Hz thud under a much shorter burst of filtered noise.
Buffer shift() {
  Buffer b(samplesOf(0.14));
  Noise noise;
  Svf f;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate;
    b[i] = float(std::sin(kTau * 95 * t) * std::exp(-t / 0.03)) +
           0.5f * f.run(noise.next(), 2200) * float(std::exp(-t / 0.008));
  }
  return b;
}

Buffer music() {
  // At 96 beats a minute a beat lasts 0.625 s and a bar 2.5 s, so eight bars loop after 20 s. The
  // extra second catches notes of the last bar that ring past that point.
  const double beat = 60.0 / 96.0, bar = 4 * beat;
  const size_t loop = samplesOf(8 * bar), tail = samplesOf(1.0);
  Buffer b(loop + tail);
  // C – Am – F – G – C – Am – Dm – G, as root notes and triads.
  const int roots[8] = {48, 45, 41, 43, 48, 45, 50, 43};
  const int chords[8][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67},
                            {60, 64, 67}, {57, 60, 64}, {57, 62, 65}, {59, 62, 67}};
  const int tune[8][4] = {{76, 79, 81, 79}, {76, 72, 74, 76}, {77, 81, 79, 77}, {74, 76, 74, 71},
                          {76, 79, 84, 83}, {81, 79, 76, 72}, {74, 77, 76, 74}, {71, 74, 79, 0}};
  // Mixes a voice into the buffer from `at` seconds on. The voice is given time from its own
  // start, and whatever would pass the buffer's end is dropped.
  auto add = [&](double at, double length, std::function<float(double)> voice) {
    size_t s = size_t(at * kRate), n = samplesOf(length);
    for (size_t i = 0; i < n && s + i < b.size(); ++i) b[s + i] += voice(double(i) / kRate);
  };
  for (int k = 0; k < 8; ++k) {
    double at = k * bar;
    for (int note : chords[k]) {
      float hz = midi(note);
      // Each chord lasts 0.6 s into the next bar, fading out while the following one fades in. The
      // second sine, 0.4% sharp, beats slowly against the first.
      add(at, bar + 0.6, [=](double t) {
        double env = std::min({1.0, t / 0.35, std::max(0.0, (bar + 0.6 - t) / 0.6)});
        return float(
            0.07 * env *
            (std::sin(kTau * hz * t) + std::sin(kTau * hz * 1.004 * t) + 0.3 * std::sin(kTau * 2 * hz * t)));
      });
    }
    for (int half = 0; half < 2; ++half) {
      float hz = midi(roots[k]);
      // Bass on the first and third beat, 1.25 s apart, so a 1.2 s note ends before the next
      // begins.
      add(at + half * 2 * beat, 1.2, [=](double t) {
        double env = std::min(1.0, t / 0.01) * std::exp(-t / 0.35);
        return float(0.22 * env * (std::sin(kTau * hz * t) + 0.4 * std::sin(kTau * 2 * hz * t)));
      });
    }
    for (int q = 0; q < 4; ++q) {
      // A 0 in the tune is a rest; midi() would turn it into a real, very low note.
      if (!tune[k][q]) continue;
      float hz = midi(tune[k][q]);
      add(at + q * beat, 0.9, [=](double t) {
        double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.28);
        // The arcsine of a sine is a triangle wave; the factor brings it to -1 … 1.
        double tri = 2.0 / 3.14159265 * std::asin(std::sin(kTau * hz * t));
        return float(0.16 * env * (tri + 0.3 * std::sin(kTau * 2 * hz * t)));
      });
    }
  }
  return crossfadeLoop(std::move(b), loop);
}

Buffer tone(const std::string& wave, double hz, double toHz, double seconds, double attack, double release) {
  Buffer b(samplesOf(seconds));
  Noise noise;
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate, x = t / seconds;
    // Glides by equal ratios, as pitch is heard: from 440 to 880 Hz the midpoint is about 622, not
    // 660. Both frequencies must be above 0, which the limits in make() ensure.
    double f = hz * std::pow(toHz / hz, x);
    phase += f / kRate;
    // Phase is counted in cycles here, so its fraction is the position within one wave, 0 … 1.
    double p = phase - std::floor(phase);
    double v = wave == "square"     ? (p < 0.5 ? 0.6 : -0.6)
               : wave == "triangle" ? 4 * std::fabs(p - 0.5) - 1
               : wave == "saw"      ? 0.7 * (2 * p - 1)
               : wave == "noise"    ? noise.next()
                                    : std::sin(kTau * p);
    // The tiny minimum allows an attack or release of 0 without dividing by zero. If the two ramps
    // overlap, the lower one counts.
    double env = std::min({1.0, t / std::max(attack, 1e-4), (seconds - t) / std::max(release, 1e-4)});
    b[i] = float(v * std::max(0.0, env));
  }
  return b;
}

// An absent key quietly gives the fallback. A wrong one gives it too but leaves a message in
// `why`, unless one is already there, so the caller can read on and reject at the end.
double number(const nlohmann::json& j, const char* key, double fallback, double lo, double hi,
              std::string& why) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number() || j[key].get<double>() < lo || j[key].get<double>() > hi) {
    if (why.empty()) why = fmt::format("\"{}\" should be a number from {} to {}", key, lo, hi);
    return fallback;
  }
  return j[key].get<double>();
}

}  // namespace

// The names must match the branches in make(), which compares against its own literals and repeats
// the list in its error text.
const std::vector<std::string_view>& SoundSynth::presets() {
  static const std::vector<std::string_view> p = {"engine",  "click", "chime",    "swoosh",
                                                  "crash",   "skid",  "horn",     "star",
                                                  "shutter", "music", "ignition", "shift"};
  return p;
}

std::optional<SoundClip> SoundSynth::make(const nlohmann::json& j, std::string& why) {
  if (!j.is_object()) {
    why = "\"synth\" should be an object";
    return std::nullopt;
  }
  // Emptied first because a non-empty `why` later means that a parameter was wrong.
  why.clear();
  double volume = number(j, "volume", 0.7, 0, 1, why);
  Buffer b;
  bool seamless = false;
  if (j.contains("preset")) {
    std::string p = j["preset"].is_string() ? j["preset"].get<std::string>() : "";
    if (p == "engine")
      b = engine(float(number(j, "hz", 48, 10, 400, why)), number(j, "seconds", 1, 0.1, 10, why)),
      seamless = true;
    else if (p == "click")
      b = click();
    else if (p == "chime")
      b = chime();
    else if (p == "swoosh")
      b = swoosh(number(j, "seconds", 0.45, 0.1, 3, why));
    else if (p == "crash")
      b = crash();
    else if (p == "skid")
      b = skid(number(j, "seconds", 1, 0.2, 10, why)), seamless = true;
    else if (p == "horn")
      b = horn(float(number(j, "hz", 415, 100, 2000, why)), number(j, "seconds", 0.8, 0.1, 5, why));
    else if (p == "star")
      b = star();
    else if (p == "shutter")
      b = shutter();
    else if (p == "music")
      b = music(), seamless = true;
    else if (p == "ignition")
      b = ignition();
    else if (p == "shift")
      b = shift();
    else {
      why = fmt::format(
          "unknown preset {} (presets: engine, click, chime, swoosh, crash, skid, horn, star, shutter, "
          "music, ignition, shift)",
          j["preset"].dump());
      return std::nullopt;
    }
  } else if (j.contains("wave")) {
    std::string w = j["wave"].is_string() ? j["wave"].get<std::string>() : "";
    if (w != "sine" && w != "square" && w != "triangle" && w != "saw" && w != "noise") {
      why = fmt::format("unknown wave {} (sine, square, triangle, saw or noise)", j["wave"].dump());
      return std::nullopt;
    }
    double hz = number(j, "hz", 440, 10, 20000, why);
    // Without "toHz" the end frequency equals the start, so the pitch stays level.
    b = tone(w, hz, number(j, "toHz", hz, 10, 20000, why), number(j, "seconds", 0.2, 0.005, 30, why),
             number(j, "attack", 0.005, 0, 10, why), number(j, "release", 0.03, 0, 10, why));
  } else {
    why = "\"synth\" needs a \"preset\" or a \"wave\"";
    return std::nullopt;
  }
  // Bad numbers are caught only here, after the sound was built with fallbacks; that buffer is
  // thrown away.
  if (!why.empty()) return std::nullopt;
  if (!seamless) {
    // A clip that ends fades out over its last few milliseconds, so it never stops on a click.
    size_t fade = std::min(b.size(), samplesOf(0.008));
    // Counts back from the end: the last sample is multiplied by 0 and earlier ones by steadily
    // more. Seamless clips skip this, as it would leave a dip at each repeat.
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= float(i) / float(fade);
  }
  float peak = 0;
  for (float v : b) peak = std::max(peak, std::fabs(v));
  // With a peak of 2 and a volume of 0.7 the factor is 0.35, so the loudest sample lands on 0.7.
  // An all-zero buffer gets 0 instead of a division by zero.
  float k = peak > 0 ? float(volume) / peak : 0.0f;
  SoundClip c;
  c.rate = SoundSynth::kRate;
  c.seamless = seamless;
  c.samples.resize(b.size());
  // Scaling by 32767 both ways keeps -1 and 1 inside 16 bits; a peak of 0.7 becomes 22937.
  for (size_t i = 0; i < b.size(); ++i)
    c.samples[i] = int16_t(std::lround(std::clamp(b[i] * k, -1.0f, 1.0f) * 32767.0f));
  return c;
}

}  // namespace platform::audio
