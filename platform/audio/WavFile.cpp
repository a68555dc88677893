/*
 * Converts between WAV files and mono samples. Reading loads the whole file, walks its chunks for
 * the format and the sample bytes, then averages the channels into floats; readClip builds on that
 * and rounds to 16 bits. Writing assembles header and samples in memory before opening the file.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform::audio {

namespace {

// Builds the value byte by byte, lowest first, so neither alignment nor the host's byte order
// matters: 44 AC 00 00 gives 44100.
uint32_t u32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

}  // namespace

std::optional<WavFile::Samples> WavFile::read(const std::filesystem::path& file, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot read " + file.string();
    return std::nullopt;
  }
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    why = file.string() + " is not a WAV file";
    return std::nullopt;
  }
  int format = 0, channels = 0, bits = 0;
  Samples s;
  // Points into b; decoding waits until the walk ends, so the two chunks may come in either order.
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = u32(&b[at + 4]);
    const uint8_t* body = &b[at + 8];
    // A chunk may claim more than the file holds: with 1000 bytes announced and 600 left, 600 are
    // used.
    size_t have = std::min<size_t>(size, b.size() - at - 8);
    if (std::memcmp(&b[at], "fmt ", 4) == 0 && have >= 16) {
      format = u16(body);
      channels = u16(body + 2);
      s.rate = int(u32(body + 4));
      bits = u16(body + 14);
      if (format == 0xFFFE && have >= 26) format = u16(body + 24);  // the sub-format of an extensible header
    } else if (std::memcmp(&b[at], "data", 4) == 0) {
      data = body;
      dataSize = have;
    }
    at += 8 + size + (size & 1);
  }
  bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  bool flt = format == 3 && bits == 32;
  if (!data || channels <= 0 || s.rate <= 0 || (!pcm && !flt)) {
    why = file.string() + ": unsupported WAV format (PCM 8/16/24/32-bit or float 32-bit are read)";
    return std::nullopt;
  }
  // The check above keeps this at one byte or more. 16-bit stereo has 4-byte frames, so 10 data
  // bytes make 2 frames and the last 2 bytes are dropped.
  size_t frameBytes = size_t(channels) * size_t(bits / 8);
  size_t frames = dataSize / frameBytes;
  s.mono.resize(frames);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) {
      const uint8_t* p = data + f * frameBytes + size_t(c) * size_t(bits / 8);
      float v = 0;
      // Integers are divided by the size of their negative limit; 8-bit ones are unsigned around
      // 128, so 0 becomes -1. 24-bit bytes fill the top of an int32 and shift back down to carry
      // the sign: 00 00 80 becomes -8388608, then -1.
      if (flt)
        std::memcpy(&v, p, 4);
      else if (bits == 8)
        v = (float(p[0]) - 128) / 128.0f;
      else if (bits == 16)
        v = float(int16_t(u16(p))) / 32768.0f;
      else if (bits == 24)
        v = float(int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8) /
            8388608.0f;
      else
        v = float(int32_t(u32(p))) / 2147483648.0f;
      sum += v;
    }
    s.mono[f] = sum / float(channels);
  }
  return s;
}

std::optional<SoundClip> WavFile::readClip(const std::filesystem::path& file, std::string& why) {
  auto s = read(file, why);
  if (!s) return std::nullopt;
  SoundClip c;
  c.rate = s->rate;
  c.samples.resize(s->mono.size());
  // Float files may exceed the range, hence the clamp. 16-bit input can shift slightly: 32767
  // reads as about 0.99997 and comes back as 32766.
  for (size_t i = 0; i < s->mono.size(); ++i)
    c.samples[i] = int16_t(std::lround(std::clamp(s->mono[i], -1.0f, 1.0f) * 32767.0f));
  return c;
}

bool WavFile::write(const std::filesystem::path& file, const SoundClip& clip, std::string& why) {
  std::vector<uint8_t> out;
  uint32_t bytes = uint32_t(clip.samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // Bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's header,
  // then the samples.
  put32(out, 36 + bytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(out, 16);
  put16(out, 1);
  put16(out, 1);
  put32(out, uint32_t(clip.rate));
  put32(out, uint32_t(clip.rate * 2));
  put16(out, 2);
  put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put32(out, bytes);
  for (int16_t v : clip.samples) put16(out, uint16_t(v));
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  if (!f) {
    why = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace platform::audio
