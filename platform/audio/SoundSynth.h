#pragma once
// Sounds made in code from a catalogue entry's "synth" object, so the game needs no recordings:
//   {"preset": "engine"}                      one of the presets below
//   {"preset": "horn", "hz": 400}             a preset at another base pitch
//   {"wave": "square", "hz": 880, "seconds": 0.05, "toHz": 440, "attack": 0.005,
//    "release": 0.03}                         a plain tone (wave: sine, square, triangle, saw,
//                                             noise), sliding to "toHz" when given
// Every kind takes "volume" (peak, 0 … 1; default 0.7) and "seconds" (where it has a length).
// Presets, each short and soft-edged:
//   engine   a looping engine note, firing at "hz" (default 48) at pitch 1; seamless
//   click    a soft tick for buttons            chime    a two-note bell
//   swoosh   a breath of air sweeping by        crash    a thump, crunch and rattle
//   skid     a looping tyre squeal; seamless    horn     a two-tone car horn
//   star     a rising three-note sparkle        shutter  a camera's click-clack
//   music    a gentle 20-second menu tune in C; seamless loop
//   ignition a starter cranking, then the engine catching   shift   a gear-change clunk
// Clips are 44.1 kHz mono; the same description always makes the same samples.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace platform::audio {

class SoundSynth {
 public:
  /// Samples per second of every clip made.
  static constexpr int kRate = 44100;
  /// The clip `synth` describes; nullopt, with `why`, when the description is wrong.
  static std::optional<SoundClip> make(const nlohmann::json& synth, std::string& why);
  /// The preset names.
  static const std::vector<std::string_view>& presets();
};

}  // namespace platform::audio
