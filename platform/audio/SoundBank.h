#pragma once
// The clips the sound device plays, by catalogue name, made on first use and kept: a sound
// entry's "synth" description (SoundSynth) or its "file" (a WAV file under the assets folder).
// A name that gives no clip logs one warning and plays as a short silence.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/SoundClip.h"

namespace platform::scene {
class AssetCatalogue;
}

namespace platform::audio {

class SoundBank {
 public:
  /// Where the entries come from (null: none yet; every clip is silent).
  void setSource(const scene::AssetCatalogue* catalogue, std::filesystem::path assetsDir);
  /// Clip `name`, made now if need be; never null (a silent clip when it cannot be made).
  const SoundClip& clip(const std::string& name);
  /// True when `name` gives a real clip (not the silence of a wrong or missing entry).
  bool has(const std::string& name);

 private:
  const scene::AssetCatalogue* catalogue_ = nullptr;
  std::filesystem::path assetsDir_;
  std::map<std::string, std::unique_ptr<SoundClip>> clips_;
  std::map<std::string, bool> real_;
};

}  // namespace platform::audio
