/*
 * Turns script text into the lists of outcomes that simulated loads and shows work through. Both
 * parsers cut the text with split, take an optional count off each item with repeat, and append
 * that many copies in written order. Anything unreadable throws ScriptError, so a caller gets the
 * whole script or nothing.
 */
#include "platform/ads/LoadScript.h"

#include <charconv>
#include <string>

namespace platform::ads {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The loop runs one step past the end so that the last piece is pushed too. Empty pieces are kept:
// "a,,b" gives three pieces and an empty text gives one. The pieces are views into the caller's
// text.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t from = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == sep) {
      out.push_back(trim(s.substr(from, i - from)));
      from = i + 1;
    }
  }
  return out;
}

// The whole text must be a number that fits an int: "204" gives 204, while "204x" gives none.
std::optional<int> toInt(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// "ITEM*N" -> ITEM and N (1 without a count).
std::pair<std::string_view, int> repeat(std::string_view item) {
  // The last star counts, so "fail:a*b*2" is "fail:a*b" twice.
  size_t star = item.rfind('*');
  if (star == std::string_view::npos) return {item, 1};
  std::optional<int> n = toInt(trim(item.substr(star + 1)));
  if (!n || *n < 1 || *n > 10000)
    throw ScriptError("bad repeat count in \"" + std::string(item) + "\" (1 to 10000)");
  return {trim(item.substr(0, star)), *n};
}

}  // namespace

std::vector<std::pair<AdSlot, std::vector<LoadOutcome>>> LoadScript::parseLoads(std::string_view text) {
  std::vector<std::pair<AdSlot, std::vector<LoadOutcome>>> out;
  for (std::string_view part : split(text, ';')) {
    if (part.empty()) continue;
    size_t blank = part.find_first_of(" \t");
    std::string_view slotName = part.substr(0, blank);
    std::optional<AdSlot> slot = parseAdSlot(slotName);
    if (!slot) throw ScriptError("unknown ad slot \"" + std::string(slotName) + "\"");
    if (blank == std::string_view::npos) throw ScriptError("no outcomes for " + std::string(slotName));
    std::vector<LoadOutcome> outcomes;
    // An empty item, as after a trailing comma, is refused here, although parseShows skips one.
    for (std::string_view item : split(part.substr(blank + 1), ',')) {
      auto [what, n] = repeat(item);
      LoadOutcome o;
      if (what == "fill") {
        o = LoadOutcome::fill();
      } else if (what.substr(0, 5) == "fail:" && !trim(what.substr(5)).empty()) {
        std::string_view reason = trim(what.substr(5));
        std::optional<int> code = toInt(reason);
        o = code ? LoadOutcome::failure(*code) : LoadOutcome::failure(std::string(reason));
      } else {
        throw ScriptError("bad load outcome \"" + std::string(item) + "\" (fill, fail:TEXT or fail:CODE)");
      }
      outcomes.insert(outcomes.end(), static_cast<size_t>(n), o);
    }
    // A slot written twice gets two entries; they are not merged here.
    out.emplace_back(*slot, std::move(outcomes));
  }
  return out;
}

std::vector<ShowOutcome> LoadScript::parseShows(std::string_view text) {
  std::vector<ShowOutcome> out;
  for (std::string_view item : split(text, ',')) {
    if (item.empty()) continue;
    auto [word, n] = repeat(item);
    std::optional<ShowOutcome> o = parseShowOutcome(word);
    if (!o)
      throw ScriptError("bad show outcome \"" + std::string(item) +
                        "\" (completed, skipped, failed or closed)");
    out.insert(out.end(), static_cast<size_t>(n), *o);
  }
  return out;
}

}  // namespace platform::ads
