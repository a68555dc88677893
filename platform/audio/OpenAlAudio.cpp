/*
 * Plays voices on the default sound device through OpenAL. open() must succeed before anything
 * else, since the al calls act on the context it makes current. startVoice() then pairs a fresh
 * source with the clip's shared buffer and files it under an id, and the other methods look the id
 * up and ignore one they do not find. Sources go when stopped or, once finished, at the next
 * start; buffers stay until destruction.
 */
#include "platform/audio/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"

namespace platform::audio {

namespace {

// Drops the sign and keeps the factor in a range above 0: -1.5 plays at 1.5, 0 at 0.01 and 20 at
// 8.
float pitchOf(float p) { return std::clamp(std::fabs(p), 0.01f, 8.0f); }

}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::open(SoundBank& bank, std::string& why) {
  // The sound libraries print their own complaints while they look for a device; the game says
  // in one line what came of it, so their standard error output is held back meanwhile.
  std::fflush(stderr);
  // The descriptor itself is swapped, as libraries may write to it directly. This affects the
  // whole process until it is put back. The flushes on either side keep earlier text from being
  // lost and buffered complaints from appearing afterwards.
  int saved = dup(STDERR_FILENO);
  int quiet = ::open("/dev/null", O_WRONLY);
  if (saved >= 0 && quiet >= 0) dup2(quiet, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(nullptr);
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (quiet >= 0) close(quiet);
  if (!device) {
    why = "OpenAL found no sound device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // No OpenAlAudio exists yet, so its destructor will not clean up; the context and device are
    // released by hand, context first.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    why = "OpenAL could not start on the sound device";
    return nullptr;
  }
  std::unique_ptr<OpenAlAudio> a(new OpenAlAudio(bank));
  a->device_ = device;
  a->context_ = context;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  a->deviceName_ = name ? name : "unnamed device";
  alListener3f(AL_POSITION, 0, 0, 0);
  alListenerf(AL_GAIN, 1);
  logInfo("sound on {}", a->deviceName_);
  return a;
}

OpenAlAudio::~OpenAlAudio() {
  // Sources go before buffers because OpenAL refuses to delete a buffer still attached to a
  // source; the context must stay current until both are gone.
  for (auto& [id, v] : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (auto& [name, b] : buffers_) alDeleteBuffers(1, &b);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Uploads a clip once and returns the same buffer for each later voice of that name.
unsigned OpenAlAudio::buffer(const std::string& clip) {
  if (auto it = buffers_.find(clip); it != buffers_.end()) return it->second;
  const SoundClip& c = bank_.clip(clip);
  ALuint b = 0;
  alGenBuffers(1, &b);
  alBufferData(b, AL_FORMAT_MONO16, c.samples.data(), ALsizei(c.samples.size() * sizeof(int16_t)), c.rate);
  buffers_[clip] = b;
  return b;
}

void OpenAlAudio::recycleFinished() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // Only sources that reached their end are in this state; paused ones, and those not yet
    // played, are kept.
    if (state == AL_STOPPED) {
      alDeleteSources(1, &it->second.source);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

VoiceId OpenAlAudio::startVoice(const VoiceParams& p) {
  recycleFinished();
  VoiceId id = next_++;
  ALuint buf = buffer(p.clip);
  // Clears any earlier error so that the check below speaks for alGenSources alone.
  alGetError();
  ALuint s = 0;
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR) {
    if (!warnedSources_) logWarning("the sound device has no free voice: some sounds are not heard");
    warnedSources_ = true;
    // The id is still a valid non-zero number but has no entry, so later calls with it do nothing.
    return id;
  }
  alSourcei(s, AL_BUFFER, ALint(buf));
  // Position 0 relative to the listener puts the source at the ears, so distance does not change
  // its level.
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(s, AL_POSITION, 0, 0, 0);
  alSourcef(s, AL_GAIN, std::clamp(p.volume, 0.0f, 1.0f));
  alSourcef(s, AL_PITCH, pitchOf(p.pitch));
  alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  voices_[id] = {s, p.paused};
  // A voice started paused is queued at its start and plays when released.
  if (p.paused)
    alSourceRewind(s);
  else
    alSourcePlay(s);
  return id;
}

void OpenAlAudio::stopVoice(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  alSourceStop(it->second.source);
  alDeleteSources(1, &it->second.source);
  voices_.erase(it);
}

void OpenAlAudio::setVoicePaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  // The equality check matters: alSourcePlay on a source already playing would restart it from the
  // beginning.
  if (it == voices_.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  if (paused)
    alSourcePause(it->second.source);
  else
    alSourcePlay(it->second.source);
}

void OpenAlAudio::setVoiceVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end())
    alSourcef(it->second.source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlAudio::setVoicePitch(VoiceId voice, float pitch) {
  if (auto it = voices_.find(voice); it != voices_.end())
    alSourcef(it->second.source, AL_PITCH, pitchOf(pitch));
}

ClipInfo OpenAlAudio::clipInfo(const std::string& clip) const { return {bank_.clip(clip).seconds()}; }

bool OpenAlAudio::isPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  ALint state = 0;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace platform::audio
