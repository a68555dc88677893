/*
 * Cuts one scenario line into tokens in a single left-to-right pass. The first character of a
 * token picks its reader, and each reader takes the shared index `i` at that character and leaves
 * it just past what it consumed, so the loop in split() resumes from there. A line that cannot be
 * split is refused with std::invalid_argument, whose text carries the reason only. The parser
 * catches it and adds file and line.
 */
#include "platform/headless/ScenarioLexer.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace platform::headless {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Shrinks the view without copying, so the result points into the caller's buffer. '\r' counts as
// blank, which is how lines ending in CRLF lose their last character.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Reads a quoted text starting at the opening quote; leaves `i` after the closing one.
std::string readText(std::string_view line, size_t& i) {
  std::string out;
  for (++i; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      ++i;
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character leaves the loop and ends in the unterminated error below.
    if (++i >= line.size()) break;
    switch (line[i]) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      default:
        throw std::invalid_argument(std::string("unknown escape \\") + line[i] +
                                    " in text (use \\\" \\\\ \\n or \\t)");
    }
  }
  throw std::invalid_argument("unterminated text (missing closing \")");
}

// Expects `i` at the opening parenthesis and moves it past the closing one before the numbers are
// read. "(1, 2.5)" gives the parts "1" and "2.5"; "()" and "(1, 2,)" are refused because an empty
// part is not a number.
std::vector<double> readVector(std::string_view line, size_t& i) {
  size_t close = line.find(')', i);
  if (close == std::string_view::npos)
    throw std::invalid_argument("unterminated vector (missing closing \")\")");
  std::string_view inner = line.substr(i + 1, close - i - 1);
  i = close + 1;
  std::vector<double> numbers;
  while (true) {
    size_t comma = inner.find(',');
    std::string_view part = trim(inner.substr(0, comma));
    double v = 0;
    if (!ScenarioLexer::parseNumber(part, v))
      throw std::invalid_argument("bad vector: \"" + std::string(part) + "\" is not a number");
    numbers.push_back(v);
    if (comma == std::string_view::npos) break;
    inner.remove_prefix(comma + 1);
  }
  if (numbers.size() < 2 || numbers.size() > 3)
    throw std::invalid_argument("bad vector (" + std::to_string(numbers.size()) +
                                " numbers; a vector has 2 or 3)");
  return numbers;
}

// May return an empty string when `i` already stands on a delimiter; split() relies on that to
// refuse a lone @.
std::string readWord(std::string_view line, size_t& i) {
  size_t start = i;
  while (i < line.size() && !isBlank(line[i]) && line[i] != '"' && line[i] != '(' && line[i] != ')' &&
         line[i] != '#')
    ++i;
  return std::string(line.substr(start, i - start));
}

}  // namespace

// The leading plus is removed because std::from_chars does not accept one. The whole word must be
// consumed, so "1.5x" fails, and the finite test refuses "inf" and "nan", which from_chars reads.
// `out` may have been written even when the result is false.
bool ScenarioLexer::parseNumber(std::string_view word, double& out) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty() || word.front() == '+') return false;
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

std::vector<ScenarioToken> ScenarioLexer::split(std::string_view line, std::string* code) {
  std::vector<ScenarioToken> tokens;
  size_t i = 0;
  size_t codeEnd = line.size();
  while (i < line.size()) {
    char c = line[i];
    if (isBlank(c)) {
      ++i;
      continue;
    }
    if (c == '#') {
      // A '#' inside quotes never gets here, since readText() has already consumed it.
      codeEnd = i;
      break;
    }
    ScenarioToken t;
    if (c == '"') {
      t.kind = ScenarioToken::Kind::Text;
      t.text = readText(line, i);
    } else if (c == '(') {
      t.kind = ScenarioToken::Kind::Vector;
      t.numbers = readVector(line, i);
    } else if (c == '@') {
      t.kind = ScenarioToken::Kind::Object;
      ++i;
      t.text = (i < line.size() && line[i] == '"') ? readText(line, i) : readWord(line, i);
      if (t.text.empty()) throw std::invalid_argument("@ must be followed by an object path");
    } else if (c == ')') {
      throw std::invalid_argument("unexpected \")\"");
    } else {
      t.text = readWord(line, i);
    }
    tokens.push_back(std::move(t));
  }
  if (code) *code = std::string(trim(line.substr(0, codeEnd)));
  return tokens;
}

}  // namespace platform::headless
