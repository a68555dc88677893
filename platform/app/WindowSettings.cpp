/*
 * Reads, checks and writes the window's settings as JSON, and lays command-line values over them.
 * Loading starts from the defaults and replaces one value at a time, so a wrong entry costs its
 * own value and adds a line to the problem list. Saving writes a second file first, which takes
 * the real one's place once it is complete. Both directions use the same frame cap names, so a
 * saved cap reads back as itself.
 */
#include "platform/app/WindowSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

namespace platform::app {

namespace {

constexpr int kMinSize = 320, kMaxSize = 16384;

// Unset, empty and relative values all count as absent, so a relative XDG_CONFIG_HOME falls
// through to HOME.
std::optional<std::filesystem::path> absoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  std::filesystem::path p(v);
  return p.is_absolute() ? std::optional(p) : std::nullopt;
}

}  // namespace

std::filesystem::path WindowSettings::defaultFile() {
  if (auto c = absoluteEnv("XDG_CONFIG_HOME")) return *c / "limo" / "window.json";
  if (auto h = absoluteEnv("HOME")) return *h / ".config" / "limo" / "window.json";
  return {};
}

std::optional<FrameCap> WindowSettings::parseFrameCap(std::string_view t) {
  if (t == "30") return FrameCap::Fps30;
  if (t == "60") return FrameCap::Fps60;
  if (t == "display") return FrameCap::Display;
  if (t == "off") return FrameCap::Off;
  return std::nullopt;
}

std::string WindowSettings::frameCapName(FrameCap cap) {
  switch (cap) {
    case FrameCap::Fps30:
      return "30";
    case FrameCap::Fps60:
      return "60";
    case FrameCap::Display:
      return "display";
    case FrameCap::Off:
      return "off";
  }
  return "display";
}

bool WindowSettings::parseSize(std::string_view t, int& width, int& height) {
  // Splits at the first x, and each number must then fill its side completely. "1280x720p" fails
  // because parsing stops before the p, "1280x720x2" because it stops at the second x. The outputs
  // are written after every test has passed, so a failure leaves them as they were.
  size_t x = t.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  auto a = std::from_chars(t.data(), t.data() + x, w);
  auto b = std::from_chars(t.data() + x + 1, t.data() + t.size(), h);
  if (a.ec != std::errc{} || a.ptr != t.data() + x || b.ec != std::errc{} || b.ptr != t.data() + t.size())
    return false;
  if (w < kMinSize || w > kMaxSize || h < kMinSize || h > kMaxSize) return false;
  width = w;
  height = h;
  return true;
}

WindowSettings WindowSettings::load(const std::filesystem::path& file, std::vector<std::string>& problems) {
  WindowSettings s;
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return s;
  std::ifstream in(file);
  // The false makes a syntax error come back as a discarded value instead of an exception.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    problems.push_back(fmt::format("{}: not a JSON object; the window uses its defaults", file.string()));
    return s;
  }
  // Call it just for a key that is present: j[key] on a missing one would insert a null. The same
  // holds for the reads below, hence their contains tests.
  auto bad = [&](const char* key, const std::string& want) {
    problems.push_back(fmt::format("{}: \"{}\" should be {}, not {}; its default is kept", file.string(), key,
                                   want, j[key].dump()));
  };
  auto flag = [&](const char* key, bool& out) {
    if (!j.contains(key)) return;
    if (j[key].is_boolean())
      out = j[key].get<bool>();
    else
      bad(key, "true or false");
  };
  auto size = [&](const char* key, int& out) {
    if (!j.contains(key)) return;
    if (j[key].is_number_integer() && j[key].get<int>() >= kMinSize && j[key].get<int>() <= kMaxSize)
      out = j[key].get<int>();
    else
      bad(key, fmt::format("a whole number of pixels from {} to {}", kMinSize, kMaxSize));
  };
  flag("fullscreen", s.fullscreen);
  size("width", s.width);
  size("height", s.height);
  flag("vsync", s.vsync);
  if (j.contains("frameCap")) {
    // Both "60" and a bare 60 are accepted; 144 matches no name and is reported.
    const auto& v = j["frameCap"];
    std::optional<FrameCap> cap;
    if (v.is_string())
      cap = parseFrameCap(v.get<std::string>());
    else if (v.is_number_integer())
      cap = parseFrameCap(std::to_string(v.get<int>()));
    if (cap)
      s.frameCap = *cap;
    else
      bad("frameCap", "\"30\", \"60\", \"display\" or \"off\"");
  }
  // A value out of range is refused here, not clamped: 3.5 in the file leaves the scale at 1,
  // while applyTo turns 3.5 from the command line into 3.
  if (j.contains("uiScale")) {
    if (j["uiScale"].is_number() && j["uiScale"].get<double>() >= 0.5 && j["uiScale"].get<double>() <= 3)
      s.uiScale = j["uiScale"].get<float>();
    else
      bad("uiScale", "a number from 0.5 to 3");
  }
  // Unknown keys do not survive the next save, which writes the six known ones alone.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "fullscreen" && it.key() != "width" && it.key() != "height" && it.key() != "vsync" &&
        it.key() != "frameCap" && it.key() != "uiScale")
      problems.push_back(fmt::format("{}: unknown key \"{}\" (ignored)", file.string(), it.key()));
  return s;
}

bool WindowSettings::save(const std::filesystem::path& file, std::string& why) const {
  nlohmann::json j = {
      {"fullscreen", fullscreen},           {"width", width},    {"height", height}, {"vsync", vsync},
      {"frameCap", frameCapName(frameCap)}, {"uiScale", uiScale}};
  namespace fs = std::filesystem;
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      why = fmt::format("cannot make the folder {} ({})", file.parent_path().string(), ec.message());
      return false;
    }
  }
  // Written beside the file and renamed over it, so that a run stopped midway never leaves half
  // a file for the next one to read.
  fs::path part = file;
  // The same folder keeps the rename within one file system.
  part += ".part";
  {
    std::ofstream out(part, std::ios::trunc);
    if (!out) {
      why = fmt::format("cannot write {} ({})", part.string(), std::strerror(errno));
      return false;
    }
    out << j.dump(2) << "\n";
    // Flushing brings out write errors, such as a full disk, while the old file is still
    // untouched.
    out.flush();
    if (!out) {
      why = fmt::format("cannot write {} ({})", part.string(), std::strerror(errno));
      fs::remove(part, ec);
      return false;
    }
  }
  // The stream has closed with the block above, so the whole text is written before the file
  // changes its name.
  fs::rename(part, file, ec);
  if (ec) {
    // The message is built before the clean-up, because remove puts its own result into ec.
    why = fmt::format("cannot replace {} ({})", file.string(), ec.message());
    fs::remove(part, ec);
    return false;
  }
  return true;
}

void WindowOverrides::applyTo(WindowSettings& s) const {
  if (fullscreen) s.fullscreen = *fullscreen;
  if (width) s.width = *width;
  if (height) s.height = *height;
  if (vsync) s.vsync = *vsync;
  if (frameCap) s.frameCap = *frameCap;
  if (uiScale) s.uiScale = std::clamp(*uiScale, 0.5f, 3.0f);
}

}  // namespace platform::app
