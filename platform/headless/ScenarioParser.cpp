/*
 * Turns scenario text into steps, one line at a time. For each line, parse() has the lexer make
 * tokens, walks them with a Cursor, reads an optional time and gives the rest to parseAction(),
 * which passes checks on to parseExpect(). These fill in one ScenarioStep and stop at the first
 * fault by throwing a LineError through fail(). parse() turns that, and the lexer's errors, into a
 * ScenarioError with file and line. The current time is carried from line to line, so the order of
 * lines matters.
 */
#include "platform/headless/ScenarioParser.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/headless/ScenarioLexer.h"
#include "platform/headless/TraceWriter.h"

namespace platform::headless {

namespace {

using Kind = ScenarioToken::Kind;

/// A reason for refusing the line; the parser adds file and line.
struct LineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being [[noreturn]] lets callers such as Cursor::value() end in a fail() without a return after
// it.
template <typename... Args>
[[noreturn]] void fail(fmt::format_string<Args...> f, Args&&... args) {
  throw LineError(fmt::format(f, std::forward<Args>(args)...));
}

// Looks at the spelling, not the value: an optional sign and then digits only. "2.0" and "1e3" are
// numbers to the lexer but not integers here, which is what makes value() choose int or float.
bool isInteger(std::string_view w) {
  if (!w.empty() && (w.front() == '-' || w.front() == '+')) w.remove_prefix(1);
  if (w.empty()) return false;
  for (char c : w)
    if (c < '0' || c > '9') return false;
  return true;
}

// Names a token in an error message, with a mark of its kind, so that a quoted text can be told
// from the same bare word.
std::string shown(const ScenarioToken& t) {
  switch (t.kind) {
    case Kind::Word:
      return "\"" + t.text + "\"";
    case Kind::Text:
      return "text \"" + t.text + "\"";
    case Kind::Object:
      return "@" + t.text;
    case Kind::Vector:
      return "a vector";
  }
  return "?";
}

/// Walks the tokens of one line, naming what is missing or wrong.
class Cursor {
 public:
  // Keeps a reference, so the token list must outlive the cursor; parse() holds both in the same
  // block.
  explicit Cursor(const std::vector<ScenarioToken>& tokens) : tokens_(tokens) {}

  bool atEnd() const { return i_ >= tokens_.size(); }
  // Null at the end of the line, so callers test the pointer before looking at the kind.
  const ScenarioToken* peek() const { return atEnd() ? nullptr : &tokens_[i_]; }
  /// True (and consumed) when the next token is the bare word `w`.
  bool accept(std::string_view w) {
    // The kind is compared as well as the text, so a quoted "contains" or "within" is never taken
    // for the keyword.
    if (atEnd() || tokens_[i_].kind != Kind::Word || tokens_[i_].text != w) return false;
    ++i_;
    return true;
  }
  // Consumes the token before the caller has checked its kind. That does no harm, because a wrong
  // kind fails the whole line. `what` names the expected item in the message.
  const ScenarioToken& next(std::string_view what) {
    if (atEnd()) fail("missing {}", what);
    return tokens_[i_++];
  }
  /// A bare word.
  std::string word(std::string_view what) {
    const ScenarioToken& t = next(what);
    if (t.kind != Kind::Word) fail("expected {}, found {}", what, shown(t));
    return t.text;
  }
  /// A bare word or a quoted text (names and paths that may hold blanks).
  std::string name(std::string_view what) {
    const ScenarioToken& t = next(what);
    if (t.kind != Kind::Word && t.kind != Kind::Text) fail("expected {}, found {}", what, shown(t));
    // Only a quoted "" can be empty here, as the lexer makes no empty words.
    if (t.text.empty()) fail("{} is empty", what);
    return t.text;
  }
  // Quotes are required, but an empty text is accepted, unlike in name().
  std::string text(std::string_view what) {
    const ScenarioToken& t = next(what);
    if (t.kind != Kind::Text) fail("expected {} in double quotes, found {}", what, shown(t));
    return t.text;
  }
  double number(std::string_view what) {
    const ScenarioToken& t = next(what);
    double v = 0;
    if (t.kind != Kind::Word || !ScenarioLexer::parseNumber(t.text, v))
      fail("expected {} (a number), found {}", what, shown(t));
    return v;
  }
  // Both bounds are inclusive. The spelling is checked first because std::stoll would read "12abc"
  // as 12.
  long long integer(std::string_view what, long long lo, long long hi) {
    const ScenarioToken& t = next(what);
    if (t.kind != Kind::Word || !isInteger(t.text))
      fail("expected {} (an integer), found {}", what, shown(t));
    long long v = 0;
    // Digits too many for a long long make std::stoll throw std::out_of_range, which parse() does
    // not catch. It is turned into a LineError here so that the message still gets its file and
    // line.
    try {
      v = std::stoll(t.text);
    } catch (const std::exception&) {
      fail("{} {} is out of range", what, t.text);
    }
    if (v < lo || v > hi) fail("{} {} is out of range ({} to {})", what, t.text, lo, hi);
    return v;
  }
  // The count must match exactly: a pointer position takes 2 numbers and a placement 3. With 2, z
  // becomes 0.
  Vec3 vector(std::string_view what, size_t count) {
    const ScenarioToken& t = next(what);
    if (t.kind != Kind::Vector)
      fail("expected {} as ({}), found {}", what, count == 2 ? "x, y" : "x, y, z", shown(t));
    if (t.numbers.size() != count) fail("{} needs {} numbers, found {}", what, count, t.numbers.size());
    return {static_cast<float>(t.numbers[0]), static_cast<float>(t.numbers[1]),
            count == 3 ? static_cast<float>(t.numbers[2]) : 0.0f};
  }
  /// A typed value: true/false, none, an integer, a number, "text", (x, y, z) or @path.
  StepValue value(std::string_view what) {
    const ScenarioToken& t = next(what);
    StepValue v;
    // Set for every value, "none" included, so that an explicit "none" differs from an argument
    // that was left out.
    v.given = true;
    switch (t.kind) {
      case Kind::Text:
        v.literal = t.text;
        return v;
      case Kind::Object:
        v.objectPath = t.text;
        return v;
      case Kind::Vector:
        if (t.numbers.size() != 3) fail("a vector value needs 3 numbers, found {}", t.numbers.size());
        v.literal = Vec3{static_cast<float>(t.numbers[0]), static_cast<float>(t.numbers[1]),
                         static_cast<float>(t.numbers[2])};
        return v;
      case Kind::Word:
        break;
    }
    if (t.text == "true" || t.text == "false") {
      v.literal = t.text == "true";
      return v;
    }
    // Returns with neither a literal nor an object path assigned.
    if (t.text == "none") return v;
    double d = 0;
    if (ScenarioLexer::parseNumber(t.text, d)) {
      if (isInteger(t.text)) {
        // The range is tested on the double, which holds every int exactly, before the text is
        // converted again. "5" becomes the int 5, "5.0" the float 5, and "3000000000" is refused.
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
          fail("integer {} is out of range", t.text);
        v.literal = static_cast<int>(std::stoll(t.text));
      } else {
        v.literal = static_cast<float>(d);
      }
      return v;
    }
    fail("bad {} \"{}\" (expected true, false, none, a number, \"text\", (x, y, z) or @path)", what, t.text);
  }
  /// A position: a widget path (its centre) or (x, y) screen coordinates.
  void pointerTarget(ScenarioStep& s) {
    // Only peeks, because vector() or name() must still consume the token. `atWidget` records
    // which of the two forms was written.
    const ScenarioToken* t = peek();
    if (t && t->kind == Kind::Vector) {
      s.vector = vector("pointer position", 2);
    } else {
      s.path = name("widget path or (x, y)");
      s.atWidget = true;
    }
  }
  /// `TYPE.FIELD` into name and field.
  void typeField(ScenarioStep& s) {
    std::string tf = word("TYPE.FIELD");
    // Splits at the last dot, so "A.B.c" gives the name "A.B" and the field "c". A dot at either
    // end would leave one half empty and is refused.
    size_t dot = tf.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == tf.size())
      fail("expected TYPE.FIELD (a component type and one of its fields), found \"{}\"", tf);
    s.name = tf.substr(0, dot);
    s.field = tf.substr(dot + 1);
  }
  // Refuses leftover tokens, so an extra argument is an error instead of being dropped silently.
  void done() {
    if (!atEnd()) fail("unexpected {} after the step", shown(tokens_[i_]));
  }

 private:
  const std::vector<ScenarioToken>& tokens_;
  size_t i_ = 0;
};

// The step as written after its time ("at 1.5 click X" -> "click X"); the time is two words.
std::string withoutTime(const std::string& code) {
  // Each pass skips blanks and then one word. For "at 1.5 click X", `i` is 2 after the first pass
  // and 6 after the second, and the text from 7 on is returned. A line that holds only a time
  // gives an empty string.
  size_t i = 0;
  for (int word = 0; word < 2; ++word) {
    i = code.find_first_not_of(" \t", i);
    i = code.find_first_of(" \t", i);
    if (i == std::string::npos) return {};
  }
  i = code.find_first_not_of(" \t", i);
  return i == std::string::npos ? std::string() : code.substr(i);
}

// `ok` tells an unknown word apart from "info", since both return LogLevel::Info.
LogLevel levelOf(std::string_view w, bool& ok) {
  ok = true;
  if (w == "info") return LogLevel::Info;
  if (w == "warning") return LogLevel::Warning;
  if (w == "error") return LogLevel::Error;
  ok = false;
  return LogLevel::Info;
}

// Reads the rest of a line after "expect". The optional "no" comes before the name of the check,
// so it is taken first and then tested against the checks that allow it. For log and event it
// stays a flag on the step, while "no text" becomes a kind of its own.
void parseExpect(Cursor& c, ScenarioStep& s) {
  bool negated = c.accept("no");
  std::string what = c.word(
      "what to expect (scene, active, inactive, count, text, setting, log, "
      "field, timescale, event or focus)");
  if (negated && what != "log" && what != "event" && what != "text")
    fail("\"expect no\" is for log, event and text only, found \"{}\"", what);
  s.negated = negated;
  if (what == "scene") {
    s.kind = StepKind::ExpectScene;
    s.name = c.name("scene name");
  } else if (what == "active" || what == "inactive") {
    s.kind = what == "active" ? StepKind::ExpectActive : StepKind::ExpectInactive;
    s.path = c.name("object path");
  } else if (what == "count") {
    s.kind = StepKind::ExpectCount;
    std::string n = c.name("object name or tag:TAG");
    if (n.rfind("tag:", 0) == 0) {
      s.byTag = true;
      // Drops the four characters of "tag:". The tag goes into `name`, whereas a plain object name
      // goes into `path`, and `byTag` says which one to read.
      s.name = n.substr(4);
      if (s.name.empty()) fail("tag: needs a tag name");
    } else {
      if (n.find('/') != std::string::npos)
        fail("expect count takes an object name or tag:TAG, not a path (\"{}\")", n);
      s.path = n;
    }
    s.number = static_cast<double>(c.integer("count", 0, std::numeric_limits<int>::max()));
  } else if (what == "text" && negated) {
    // This branch has to stand before the plain "text" one, which would otherwise read an object
    // path that the negated form does not have.
    s.kind = StepKind::ExpectNoText;
    s.text = c.text("the text no widget may show");
  } else if (what == "text") {
    s.kind = StepKind::ExpectText;
    s.path = c.name("object path");
    // Must be read before the text, as the keyword stands between path and text: `expect text PATH
    // contains "part"`.
    s.contains = c.accept("contains");
    s.text = c.text(s.contains ? "the part" : "the text");
  } else if (what == "setting") {
    s.kind = StepKind::ExpectSetting;
    s.name = c.name("setting key");
    s.number = static_cast<double>(
        c.integer("setting value", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  } else if (what == "log") {
    s.kind = StepKind::ExpectLog;
    // Level and part are both optional. A bare word can only be a level here, because the part
    // must be quoted, so peeking at the kind settles which one follows.
    if (const ScenarioToken* t = c.peek(); t && t->kind == Kind::Word) {
      bool ok = false;
      LogLevel level = levelOf(t->text, ok);
      if (!ok) fail("expected a level (info, warning or error) or \"part\", found \"{}\"", t->text);
      c.next("level");
      s.level = level;
    }
    if (!c.atEnd()) s.text = c.text("the part");
  } else if (what == "field") {
    s.kind = StepKind::ExpectField;
    s.path = c.name("object path");
    c.typeField(s);
    s.value = c.value("expected value");
    // Without "within", the tolerance stays unset, which is not the same as a tolerance of 0.
    if (c.accept("within")) {
      s.tolerance = c.number("tolerance");
      if (*s.tolerance < 0) fail("tolerance must not be negative");
    }
  } else if (what == "timescale") {
    s.kind = StepKind::ExpectTimeScale;
    s.number = c.number("time scale");
  } else if (what == "focus") {
    s.kind = StepKind::ExpectFocus;
    std::string p = c.name("object path or none");
    // name() refuses an empty path, so an empty one in this step can only come from "none".
    s.path = p == "none" ? "" : p;
  } else if (what == "event") {
    s.kind = StepKind::ExpectEvent;
    s.name = c.word("event type");
    // Checked while parsing, because the list of event types comes from TraceWriter and needs no
    // world.
    if (!TraceWriter::isKnownType(s.name))
      fail("unknown event type \"{}\" (known: {})", s.name, TraceWriter::knownTypesText());
    if (!c.atEnd()) s.text = c.name("text or name");
  } else {
    fail("unknown check \"{}\"", what);
  }
}

// Picks the step kind from the action word, then reads the operands in the order they are written.
// A new action needs a branch here that sets `kind` and consumes all of its tokens, or done()
// refuses the line.
void parseAction(Cursor& c, ScenarioStep& s, const std::string& action) {
  if (action == "key") {
    std::string how = c.word("down, up or tap");
    if (how == "down")
      s.kind = StepKind::KeyDown;
    else if (how == "up")
      s.kind = StepKind::KeyUp;
    else if (how == "tap")
      s.kind = StepKind::KeyTap;
    else
      fail("key: expected down, up or tap, found \"{}\"", how);
    s.name = c.name("key name");
  } else if (action == "axis") {
    s.name = c.name("axis name");
    // "clear" is tried before the number, since number() would fail on the word.
    if (c.accept("clear")) {
      s.kind = StepKind::AxisClear;
    } else {
      s.kind = StepKind::Axis;
      s.number = c.number("axis value or clear");
    }
  } else if (action == "accel") {
    s.kind = StepKind::Accel;
    // Three bare numbers, not a vector in parentheses. Separate statements keep the reads in x, y,
    // z order.
    float x = static_cast<float>(c.number("x"));
    float y = static_cast<float>(c.number("y"));
    float z = static_cast<float>(c.number("z"));
    s.vector = {x, y, z};
  } else if (action == "pointer") {
    std::string how = c.word("down or up");
    if (how == "down") {
      s.kind = StepKind::PointerDown;
      c.pointerTarget(s);
    } else if (how == "up") {
      s.kind = StepKind::PointerUp;
    } else {
      fail("pointer: expected down or up, found \"{}\" (a move is \"drag to\")", how);
    }
  } else if (action == "drag") {
    if (!c.accept("to")) fail("expected \"drag to\" and a position");
    s.kind = StepKind::PointerDrag;
    c.pointerTarget(s);
  } else if (action == "click") {
    s.kind = StepKind::Click;
    s.path = c.name("widget path");
  } else if (action == "call") {
    s.kind = StepKind::Call;
    s.path = c.name("object path");
    s.name = c.word("operation name");
    // Without an argument the step's value is left untouched, so its `given` is not set here.
    if (!c.atEnd()) s.value = c.value("argument");
  } else if (action == "setting") {
    if (!c.accept("set")) fail("expected \"setting set KEY VALUE\"");
    s.kind = StepKind::SettingSet;
    s.name = c.name("setting key");
    s.number = static_cast<double>(
        c.integer("setting value", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  } else if (action == "field") {
    if (!c.accept("set")) fail("expected \"field set PATH TYPE.FIELD VALUE\"");
    s.kind = StepKind::FieldSet;
    s.path = c.name("object path");
    c.typeField(s);
    s.value = c.value("value");
  } else if (action == "place") {
    s.kind = StepKind::Place;
    s.path = c.name("object path");
    s.vector = c.vector("position", 3);
    if (!c.atEnd()) s.rotation = c.vector("rotation", 3);
  } else if (action == "timescale") {
    s.kind = StepKind::TimeScale;
    s.number = c.number("time scale");
    if (s.number < 0) fail("time scale must not be negative");
  } else if (action == "expect") {
    parseExpect(c, s);
  } else if (action == "shot") {
    s.kind = StepKind::Shot;
    s.name = c.name("shot name");
    // Keeps the name to a single file name: "a/b", "a\b" and ".." are all refused. front() relies
    // on name() having refused an empty name.
    if (s.name.find_first_of("/\\") != std::string::npos || s.name.front() == '.')
      fail("a shot name is a file name without folders, not \"{}\"", s.name);
    s.sky = c.accept("sky");
  } else if (action == "end") {
    s.kind = StepKind::End;
  } else if (action == "quit") {
    s.kind = StepKind::Quit;
  } else {
    fail("unknown action \"{}\"", action);
  }
  // Runs after every branch, "expect" included, so no branch has to check the end of the line
  // itself.
  c.done();
}

}  // namespace

Scenario ScenarioParser::parse(std::string_view text, const std::string& file) {
  Scenario scenario;
  scenario.file = file;
  // The time in force, carried from line to line. One of the two is set at any moment: "at" fills
  // `seconds` and clears `frame`, and "frame" does the reverse. dueFrame() in the runner looks at
  // the frame first, so a stale one would hide a later "at".
  std::optional<double> seconds = 0.0;
  std::optional<int64_t> frame;
  int lineNo = 0;
  size_t pos = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // a byte-order mark some editors write
  // The end position is included so that the text after the last newline still counts as a line,
  // even when empty. Without another newline, `pos` becomes size + 1, which ends the loop.
  while (pos <= text.size()) {
    size_t eol = text.find('\n', pos);
    std::string_view line = text.substr(pos, eol == std::string_view::npos ? text.size() - pos : eol - pos);
    pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
    ++lineNo;
    try {
      ScenarioStep step;
      std::vector<ScenarioToken> tokens = ScenarioLexer::split(line, &step.source);
      // Blank and comment lines still advance the line number but leave the time in force as it
      // was.
      if (tokens.empty()) continue;
      step.line = lineNo;
      Cursor c(tokens);
      bool timed = true;
      if (c.accept("at")) {
        double s = c.number("seconds after at");
        if (s < 0) fail("time {} is negative", s);
        seconds = s;
        frame.reset();
      } else if (c.accept("frame")) {
        frame = c.integer("frame number", 0, std::numeric_limits<int32_t>::max());
        seconds.reset();
      } else {
        timed = false;
      }
      // The runner prints its own time next to `source`, so the written one is removed. Lines
      // without a time are kept whole, as withoutTime() would cut two words of the action.
      if (timed) step.source = withoutTime(step.source);
      // A line without a time takes over the one in force: after "at 2 click A", a plain "click B"
      // is also due at 2 s.
      step.atSeconds = seconds;
      step.atFrame = frame;
      const ScenarioToken& a = c.next("action after the time");
      if (a.kind != Kind::Word) fail("expected an action, found {}", shown(a));
      parseAction(c, step, a.text);
      scenario.steps.push_back(std::move(step));
    } catch (const LineError& e) {
      // Both handlers are needed: LineError is a std::runtime_error and is not caught as
      // std::invalid_argument, which is what the lexer throws.
      throw ScenarioError(file, lineNo, e.what());
    } catch (const std::invalid_argument& e) {
      throw ScenarioError(file, lineNo, e.what());
    }
  }
  return scenario;
}

Scenario ScenarioParser::load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScenarioError(path.string(), 0, "cannot read the scenario file");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return parse(buffer.str(), path.string());
}

}  // namespace platform::headless
