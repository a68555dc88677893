/*
 * Drives one clip voice and a list of one-shot voices through the world's Audio, and tracks by its
 * own clock when they end. play() and playOneShot() both start voices through startVoice();
 * update() then sends changed volume and pitch, advances the time and stops what has run out.
 * Backend voices are known here only by id, so each path that drops an id stops its voice first.
 * Disabling and destroying both end in stop(), which does nothing more the second time.
 */
#include "platform/audio/AudioSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace platform::audio {

LIMO_COMPONENT(AudioSource) {
  type.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .field("music", &AudioSource::music)
      .op("Play", &AudioSource::play)
      .op("Stop", &AudioSource::stop)
      .op("Pause", &AudioSource::pause)
      .op("UnPause", &AudioSource::unPause);
}

Audio& AudioSource::audio() const { return world().audio(); }

float AudioSource::effectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

// Returns the new voice's id; storing it is up to the caller. One-shots never loop, even on a
// looping source, because their end is counted down in update(). The traced volume is the source's
// own, before the mix.
VoiceId AudioSource::startVoice(const SoundRef& c, float vol, bool oneShot) {
  World& w = world();
  VoiceParams p;
  p.clip = c.name;
  p.volume = vol;
  p.pitch = pitch;
  p.loop = loop && !oneShot;
  p.oneShot = oneShot;
  p.music = music;
  p.object = object().path();
  p.time = w.time().unscaledTime();
  if (w.tracing())
    w.trace("sound", {{"clip", c.name},
                      {"object", p.object},
                      {"kind", oneShot ? "oneShot" : "play"},
                      {"volume", fmt::format("{:g}", vol)},
                      {"pitch", fmt::format("{:g}", pitch)},
                      {"paused", audio().paused() ? "true" : "false"}});
  return audio().startVoice(std::move(p));
}

void AudioSource::play() {
  if (voice_) audio().stopVoice(voice_);
  voice_ = 0;
  playing_ = paused_ = false;
  time_ = 0;
  if (clip.empty()) return;
  length_ = audio().clipLength(clip.name);
  // Remembering what the voice starts with lets syncVoices() stay quiet until volume, mute or
  // pitch really changes.
  sentVolume_ = effectiveVolume();
  sentPitch_ = pitch;
  voice_ = startVoice(clip, sentVolume_, false);
  playing_ = true;
  startedFrame_ = world().time().frameCount();
}

void AudioSource::stop() {
  Audio& a = audio();
  if (voice_) a.stopVoice(voice_);
  for (const OneShot& s : oneShots_) a.stopVoice(s.voice);
  oneShots_.clear();
  voice_ = 0;
  playing_ = paused_ = false;
  time_ = 0;
}

void AudioSource::pause() {
  if (paused_ || (!playing_ && oneShots_.empty())) return;
  paused_ = true;
  Audio& a = audio();
  if (voice_) a.setVoicePaused(voice_, true);
  for (const OneShot& s : oneShots_) a.setVoicePaused(s.voice, true);
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  Audio& a = audio();
  if (voice_) a.setVoicePaused(voice_, false);
  for (const OneShot& s : oneShots_) a.setVoicePaused(s.voice, false);
}

void AudioSource::playOneShot(const SoundRef& oneShot, float volumeScale) {
  if (oneShot.empty() || audio().paused()) return;
  // Kept without an upper limit so that later volume changes scale properly: at volume 0.5 a scale
  // of 3 starts at 1.5, clamped to 1, and lowering the volume to 0.2 then gives 0.6.
  float scale = std::max(0.0f, volumeScale);
  OneShot s;
  s.voice = startVoice(oneShot, std::clamp(effectiveVolume() * scale, 0.0f, 1.0f), true);
  s.remaining = audio().clipLength(oneShot.name);
  s.volumeScale = scale;
  s.frame = world().time().frameCount();
  if (paused_) audio().setVoicePaused(s.voice, true);  // held with the rest of the source
  oneShots_.push_back(s);
}

void AudioSource::onEnable() {
  if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::syncVoices() {
  float vol = effectiveVolume();
  // Both sent values begin at -1, which no effective volume equals, so the first update sends
  // them.
  if (vol == sentVolume_ && pitch == sentPitch_) return;
  Audio& a = audio();
  if (voice_) {
    a.setVoiceVolume(voice_, vol);
    a.setVoicePitch(voice_, pitch);
  }
  for (const OneShot& s : oneShots_) {
    a.setVoiceVolume(s.voice, std::clamp(vol * s.volumeScale, 0.0f, 1.0f));
    a.setVoicePitch(s.voice, pitch);
  }
  sentVolume_ = vol;
  sentPitch_ = pitch;
}

void AudioSource::update() {
  // Runs ahead of the pause check so that held voices also get new volumes and pitches.
  syncVoices();
  Audio& a = audio();
  if (a.paused() || paused_) return;
  // A voice started this frame has not yet sounded for a whole frame.
  const int64_t frame = world().time().frameCount();
  // Clip seconds used up this frame: at pitch 2 a frame of 0.02 s takes 0.04 s, so a 1 s clip ends
  // after half a second.
  float step = world().time().unscaledDeltaTime() * std::fabs(pitch);
  for (OneShot& s : oneShots_)
    if (s.frame != frame) s.remaining -= step;
  // Partitioning keeps the finished entries intact behind `done`, so their voices can still be
  // stopped before they are erased.
  auto done = std::stable_partition(oneShots_.begin(), oneShots_.end(),
                                    [](const OneShot& s) { return s.remaining > 0; });
  for (auto it = done; it != oneShots_.end(); ++it) a.stopVoice(it->voice);
  oneShots_.erase(done, oneShots_.end());
  if (!playing_ || startedFrame_ == frame) return;
  time_ += step;
  if (time_ < length_) return;
  // The wrap keeps the overshoot: 2.3 s into a 1 s clip becomes 0.3. A clip of length 0 takes the
  // other branch even when looping, as fmod by 0 gives NaN.
  if (loop && length_ > 0) {
    time_ = std::fmod(time_, length_);
  } else {
    a.stopVoice(voice_);
    voice_ = 0;
    playing_ = false;
    time_ = 0;
  }
}

}  // namespace platform::audio
