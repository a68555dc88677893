/*
 * Turns catalogue names into sound clips on demand and caches them, failures included, so a bad
 * entry is tried and logged once per source. clip() does the work and notes whether the result is
 * real; has() relies on that note.
 */
#include "platform/audio/SoundBank.h"

#include <nlohmann/json.hpp>

#include "platform/audio/SoundSynth.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetCatalogue.h"

namespace platform::audio {

// Setting the same pointer and folder again keeps the cache. Any change empties it, which ends the
// life of references that clip() returned.
void SoundBank::setSource(const scene::AssetCatalogue* catalogue, std::filesystem::path assetsDir) {
  if (catalogue == catalogue_ && assetsDir == assetsDir_) return;
  catalogue_ = catalogue;
  assetsDir_ = std::move(assetsDir);
  clips_.clear();
  real_.clear();
}

const SoundClip& SoundBank::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return *it->second;
  std::optional<SoundClip> made;
  std::string why;
  const nlohmann::json* entry = catalogue_ ? catalogue_->sound(name) : nullptr;
  if (!entry) {
    why = catalogue_ ? "it is not in the catalogue" : "no catalogue is loaded";
  } else if (auto s = entry->find("synth"); s != entry->end()) {
    made = SoundSynth::make(*s, why);
  } else if (auto f = entry->find("file"); f != entry->end() && f->is_string()) {
    made = WavFile::readClip(assetsDir_ / f->get<std::string>(), why);
  } else {
    why = "the entry has neither \"synth\" nor \"file\"";
  }
  real_[name] = made.has_value();
  if (!made) {
    logWarning("sound \"{}\" plays as silence: {}", name, why);
    // A tenth of a second of zeros, so callers always get samples to play.
    made = SoundClip{SoundSynth::kRate, std::vector<int16_t>(SoundSynth::kRate / 10, 0), false};
  }
  return *clips_.emplace(name, std::make_unique<SoundClip>(std::move(*made))).first->second;
}

bool SoundBank::has(const std::string& name) {
  clip(name);
  return real_[name];
}

}  // namespace platform::audio
