/*
 * Feeds scenario text to ScenarioParser and checks the steps it makes or the exact message it
 * refuses with. One table goes through the kinds of step, a longer text covers times, comments and
 * line numbers, and a second table holds wrong lines. The helpers one() and refusal() reduce a
 * parse to a single step or a single message, so a table row needs only text and expectation. No
 * world is involved: paths, object names and component types here are plain words to the parser.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/ScenarioParser.h"

using namespace platform;
using namespace platform::headless;

namespace {

// Parses a text that should hold a single step. If it gives none, the EXPECT reports it and a
// default step is returned, so the caller can go on without reading from an empty vector.
ScenarioStep one(const std::string& line) {
  Scenario s = ScenarioParser::parse(line, "t.txt");
  EXPECT_EQ(s.steps.size(), 1u) << line;
  return s.steps.empty() ? ScenarioStep{} : s.steps.front();
}

// Turns the outcome into a string either way. A text that is wrongly accepted gives "(accepted)",
// which differs from the expected message and so fails the comparison.
std::string refusal(const std::string& text) {
  try {
    ScenarioParser::parse(text, "scenario.txt");
  } catch (const ScenarioError& e) {
    return e.what();
  }
  return "(accepted)";
}

}  // namespace

TEST(ScenarioParser, ReadsEveryKindOfStep) {
  struct Case {
    std::string line;
    StepKind kind;
    // Looks only at the fields that this kind of step fills in; the kind itself is compared in the
    // loop below.
    std::function<void(const ScenarioStep&)> check;
  };
  const std::vector<Case> cases = {
      {"key down space", StepKind::KeyDown, [](auto& s) { EXPECT_EQ(s.name, "space"); }},
      {"key up \"left shift\"", StepKind::KeyUp, [](auto& s) { EXPECT_EQ(s.name, "left shift"); }},
      {"key tap escape", StepKind::KeyTap, [](auto& s) { EXPECT_EQ(s.name, "escape"); }},
      {"axis Horizontal -0.5", StepKind::Axis,
       [](auto& s) {
         EXPECT_EQ(s.name, "Horizontal");
         EXPECT_DOUBLE_EQ(s.number, -0.5);
       }},
      {"axis \"Mouse X\" clear", StepKind::AxisClear, [](auto& s) { EXPECT_EQ(s.name, "Mouse X"); }},
      {"accel 0.1 -0.2 -1", StepKind::Accel,
       [](auto& s) {
         // Three bare numbers land in vector, which holds floats, hence the f on the expected
         // values.
         EXPECT_EQ(s.vector, (Vec3{0.1f, -0.2f, -1}));
       }},
      {"pointer down Canvas/Pad", StepKind::PointerDown,
       [](auto& s) {
         // atWidget tells which field holds the target: path for a widget, vector for a screen
         // position.
         EXPECT_TRUE(s.atWidget);
         EXPECT_EQ(s.path, "Canvas/Pad");
       }},
      {"pointer down (640, 360)", StepKind::PointerDown,
       [](auto& s) {
         // A screen position has two numbers and leaves z at 0. The space after the comma is
         // optional, as the drag case below shows.
         EXPECT_FALSE(s.atWidget);
         EXPECT_EQ(s.vector, (Vec3{640, 360, 0}));
       }},
      {"drag to (700,300)", StepKind::PointerDrag, [](auto& s) { EXPECT_EQ(s.vector.x, 700); }},
      {"pointer up", StepKind::PointerUp, [](auto&) {}},
      {"click \"Canvas/Main Menu/Play\"", StepKind::Click,
       [](auto& s) { EXPECT_EQ(s.path, "Canvas/Main Menu/Play"); }},
      {"call Game Bump", StepKind::Call, [](auto& s) { EXPECT_FALSE(s.value.given); }},
      {"call Game Add 3", StepKind::Call,
       [](auto& s) {
         // The way a value is written decides its type: 3 is an int, 2.5 a float, false a bool,
         // quoted words a string and three numbers in brackets a Vec3. std::get throws on another
         // alternative, so these lines check the type as well as the value.
         EXPECT_EQ(s.name, "Add");
         EXPECT_EQ(std::get<int>(s.value.literal), 3);
       }},
      {"call Game Scale 2.5", StepKind::Call,
       [](auto& s) { EXPECT_EQ(std::get<float>(s.value.literal), 2.5f); }},
      {"call Game Show false", StepKind::Call,
       [](auto& s) { EXPECT_EQ(std::get<bool>(s.value.literal), false); }},
      {"call Game Say \"a \\\"b\\\" # c\"", StepKind::Call,
       [](auto& s) { EXPECT_EQ(std::get<std::string>(s.value.literal), "a \"b\" # c"); }},
      {"call Game Move (1, 2, 3)", StepKind::Call,
       [](auto& s) {
         // An @ argument, as in the next case, is an object reference and goes into objectPath
         // without its @ and quotes.
         EXPECT_EQ(std::get<Vec3>(s.value.literal), (Vec3{1, 2, 3}));
       }},
      {"call Game Aim @\"Main Camera\"", StepKind::Call,
       [](auto& s) { EXPECT_EQ(s.value.objectPath, "Main Camera"); }},
      {"setting set Coins -40", StepKind::SettingSet,
       [](auto& s) {
         // A setting may be negative, unlike a count, a time or a time scale.
         EXPECT_EQ(s.name, "Coins");
         EXPECT_EQ(s.number, -40);
       }},
      {"field set Car Vehicle.maxSpeed 12", StepKind::FieldSet,
       [](auto& s) {
         // The word is split at its dot: the component type goes into name, the field into field.
         EXPECT_EQ(s.name, "Vehicle");
         EXPECT_EQ(s.field, "maxSpeed");
       }},
      {"place Car (1, 0, 5) (0, 90, 0)", StepKind::Place,
       [](auto& s) {
         // The second vector is optional; without it rotation stays empty, which the next case
         // checks.
         EXPECT_EQ(s.vector, (Vec3{1, 0, 5}));
         EXPECT_EQ(*s.rotation, (Vec3{0, 90, 0}));
       }},
      {"place Car (1, 0, 5)", StepKind::Place, [](auto& s) { EXPECT_FALSE(s.rotation); }},
      {"timescale 0.00005", StepKind::TimeScale, [](auto& s) { EXPECT_DOUBLE_EQ(s.number, 0.00005); }},
      {"expect scene Level", StepKind::ExpectScene, [](auto& s) { EXPECT_EQ(s.name, "Level"); }},
      {"expect active Canvas/Dialog", StepKind::ExpectActive, [](auto&) {}},
      {"expect inactive Canvas/Dialog", StepKind::ExpectInactive, [](auto&) {}},
      {"expect count Cone 2", StepKind::ExpectCount,
       [](auto& s) {
         // A plain object name goes into path, while a tag goes into name with its "tag:" prefix
         // cut off. byTag tells the two apart.
         EXPECT_FALSE(s.byTag);
         EXPECT_EQ(s.path, "Cone");
         EXPECT_EQ(s.number, 2);
       }},
      {"expect count tag:Player 1", StepKind::ExpectCount,
       [](auto& s) {
         EXPECT_TRUE(s.byTag);
         EXPECT_EQ(s.name, "Player");
       }},
      {"expect text Canvas/Score \"10\"", StepKind::ExpectText,
       [](auto& s) {
         // Without the word contains the whole text has to match, so the flag stays false. The
         // quotes are not part of the text.
         EXPECT_FALSE(s.contains);
         EXPECT_EQ(s.text, "10");
       }},
      {"expect text Canvas/Score contains \"1\"", StepKind::ExpectText,
       [](auto& s) { EXPECT_TRUE(s.contains); }},
      {"expect setting Coins 40", StepKind::ExpectSetting, [](auto& s) { EXPECT_EQ(s.number, 40); }},
      {"expect log \"loaded\"", StepKind::ExpectLog,
       [](auto& s) {
         // No level was written, so level stays empty instead of taking a default.
         EXPECT_FALSE(s.level);
         EXPECT_EQ(s.text, "loaded");
       }},
      {"expect log warning \"missing\"", StepKind::ExpectLog,
       [](auto& s) { EXPECT_EQ(*s.level, LogLevel::Warning); }},
      {"expect no log error", StepKind::ExpectLog,
       [](auto& s) {
         // A level without a text is enough here; text is then the empty string and negated turns
         // the check round.
         EXPECT_TRUE(s.negated);
         EXPECT_EQ(*s.level, LogLevel::Error);
         EXPECT_EQ(s.text, "");
       }},
      {"expect field Car Vehicle.speed 3.5 within 0.1", StepKind::ExpectField,
       [](auto& s) { EXPECT_EQ(*s.tolerance, 0.1); }},
      {"expect field Car Vehicle.target none", StepKind::ExpectField,
       [](auto& s) {
         // none is a value that was given but holds nothing. That differs from "call Game Bump"
         // above, where no argument was written and given is false.
         EXPECT_TRUE(s.value.given);
         EXPECT_TRUE(std::holds_alternative<std::monostate>(s.value.literal));
       }},
      {"expect timescale 1", StepKind::ExpectTimeScale, [](auto& s) { EXPECT_EQ(s.number, 1); }},
      {"expect event toast \"Saved\"", StepKind::ExpectEvent,
       [](auto& s) {
         EXPECT_EQ(s.name, "toast");
         EXPECT_EQ(s.text, "Saved");
       }},
      {"expect no event ad", StepKind::ExpectEvent, [](auto& s) { EXPECT_TRUE(s.negated); }},
      {"expect no text \"WHEEL\"", StepKind::ExpectNoText, [](auto& s) { EXPECT_EQ(s.text, "WHEEL"); }},
      {"shot main-menu", StepKind::Shot,
       [](auto& s) {
         // A bare name ends at the first space; the next case needs quotes because its name
         // contains spaces, and there sky is still read as a separate word.
         EXPECT_EQ(s.name, "main-menu");
         EXPECT_FALSE(s.sky);
       }},
      {"shot \"level 1 chase\" sky", StepKind::Shot,
       [](auto& s) {
         EXPECT_EQ(s.name, "level 1 chase");
         EXPECT_TRUE(s.sky);
       }},
      {"end", StepKind::End, [](auto&) {}},
      {"quit", StepKind::Quit, [](auto&) {}},
  };
  for (const Case& c : cases) {
    // Adds the scenario line to a failure inside check, whose EXPECTs do not print it.
    SCOPED_TRACE(c.line);
    ScenarioStep s = one(c.line);
    EXPECT_EQ(s.kind, c.kind);
    c.check(s);
  }
}

TEST(ScenarioParser, TimesCommentsAndLineNumbers) {
  Scenario s = ScenarioParser::parse(
      "\xEF\xBB\xBF# a comment line after a byte-order mark\n"
      "\n"
      "key down space      # first step, at 0\n"
      "at 1.5 click Canvas/Play\n"
      "  expect active Canvas/Dialog\n"  // no time: due with the line before
      "frame 90 key up space\n"
      "expect scene Menu\r\n",
      "x.txt");
  ASSERT_EQ(s.steps.size(), 5u);
  EXPECT_EQ(s.file, "x.txt");
  EXPECT_EQ(s.steps[0].line, 3);
  // With no time on it and no step before it, the first step is due at 0.
  EXPECT_EQ(*s.steps[0].atSeconds, 0.0);
  // source keeps the step as written but without the trailing comment, and, two lines on, without
  // the time in front.
  EXPECT_EQ(s.steps[0].source, "key down space");
  EXPECT_EQ(*s.steps[1].atSeconds, 1.5);
  EXPECT_EQ(s.steps[1].source, "click Canvas/Play");
  // The time is taken over from the line before, and so is the frame number of step 3 by step 4.
  EXPECT_EQ(*s.steps[2].atSeconds, 1.5);
  EXPECT_EQ(s.steps[2].line, 5);
  EXPECT_EQ(*s.steps[3].atFrame, 90);
  // A step is due by seconds or by frame; a frame line drops the seconds used until then.
  EXPECT_FALSE(s.steps[3].atSeconds);
  EXPECT_EQ(*s.steps[4].atFrame, 90);
  EXPECT_EQ(s.steps[4].line, 7);
}

TEST(ScenarioParser, RefusesWrongLinesWithLineAndReason) {
  // Each message is compared whole, with the file name that refusal() passes and the line number
  // in front. A change of wording in the parser, or a new action, check or event type that is
  // listed in a message, has to be made here too.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"at 1 clik Canvas/Play", "scenario.txt:1: unknown action \"clik\""},
      {"at 1 click", "scenario.txt:1: missing widget path"},
      {"at -1 end", "scenario.txt:1: time -1 is negative"},
      {"at soon end", "scenario.txt:1: expected seconds after at (a number), found \"soon\""},
      {"frame 1.5 end", "scenario.txt:1: expected frame number (an integer), found \"1.5\""},
      {"at 2", "scenario.txt:1: missing action after the time"},
      {"key press a", "scenario.txt:1: key: expected down, up or tap, found \"press\""},
      {"axis Horizontal", "scenario.txt:1: missing axis value or clear"},
      {"accel 1 2", "scenario.txt:1: missing z"},
      {"pointer move (1, 2)",
       "scenario.txt:1: pointer: expected down or up, found \"move\" (a move is \"drag to\")"},
      {"pointer down (1, 2, 3)", "scenario.txt:1: pointer position needs 2 numbers, found 3"},
      {"drag (1, 2)", "scenario.txt:1: expected \"drag to\" and a position"},
      {"call Game Say \"open", "scenario.txt:1: unterminated text (missing closing \")"},
      {"call Game Say \"a\\qb\"", "scenario.txt:1: unknown escape \\q in text (use \\\" \\\\ \\n or \\t)"},
      {"call Game Go maybe",
       "scenario.txt:1: bad argument \"maybe\" (expected true, false, none, a number, \"text\", (x, y, z) or "
       "@path)"},
      {"call Game Go (1, x, 3)", "scenario.txt:1: bad vector: \"x\" is not a number"},
      {"call Game Go (1, 2", "scenario.txt:1: unterminated vector (missing closing \")\")"},
      {"call Game Go 1 2", "scenario.txt:1: unexpected \"2\" after the step"},
      {"call Game Go 99999999999", "scenario.txt:1: integer 99999999999 is out of range"},
      {"setting set Coins 1.5", "scenario.txt:1: expected setting value (an integer), found \"1.5\""},
      {"setting Coins 1", "scenario.txt:1: expected \"setting set KEY VALUE\""},
      {"field set Car speed 1",
       "scenario.txt:1: expected TYPE.FIELD (a component type and one of its fields), found \"speed\""},
      {"place Car", "scenario.txt:1: missing position"},
      {"place Car (1, 2)", "scenario.txt:1: position needs 3 numbers, found 2"},
      {"timescale -1", "scenario.txt:1: time scale must not be negative"},
      {"expect",
       "scenario.txt:1: missing what to expect (scene, active, inactive, count, text, setting, log, field, "
       "timescale, event or focus)"},
      {"expect colour Car red", "scenario.txt:1: unknown check \"colour\""},
      {"expect no scene Menu",
       "scenario.txt:1: \"expect no\" is for log, event and text only, found \"scene\""},
      {"expect no text Canvas/Label \"x\"",
       "scenario.txt:1: expected the text no widget may show in double quotes, found \"Canvas/Label\""},
      {"shot ../menu", "scenario.txt:1: a shot name is a file name without folders, not \"../menu\""},
      {"shot menu cloudy", "scenario.txt:1: unexpected \"cloudy\" after the step"},
      {"expect count Road/Cone 1",
       "scenario.txt:1: expect count takes an object name or tag:TAG, not a path (\"Road/Cone\")"},
      {"expect count Cone", "scenario.txt:1: missing count"},
      {"expect count Cone -1", "scenario.txt:1: count -1 is out of range (0 to 2147483647)"},
      {"expect text Canvas/Score 10", "scenario.txt:1: expected the text in double quotes, found \"10\""},
      {"expect log fatal \"x\"",
       "scenario.txt:1: expected a level (info, warning or error) or \"part\", found \"fatal\""},
      {"expect event vibrate",
       "scenario.txt:1: unknown event type \"vibrate\" (known: usage, toast, ad, file, scene, "
       "sound, message, call, click, tween, setting, log, web, quit)"},
      {"expect field Car Vehicle.speed 1 within -1", "scenario.txt:1: tolerance must not be negative"},
      {"end now", "scenario.txt:1: unexpected \"now\" after the step"},
      {"click Canvas)", "scenario.txt:1: unexpected \")\""},
  };
  // EXPECT lets the loop go on after a mismatch, so one run shows all the rows that differ.
  for (const auto& [text, message] : cases) EXPECT_EQ(refusal(text), message) << text;
  // The line number counts comments and blank lines.
  EXPECT_EQ(refusal("# intro\n\nat 0 end\nat 1 clik X\n"), "scenario.txt:4: unknown action \"clik\"");
}

TEST(ScenarioParser, LoadNamesAnUnreadableFile) {
  // EXPECT_THROW checks only the type, so the inner try is there to compare the message.
  EXPECT_THROW(
      {
        try {
          ScenarioParser::load("/nonexistent/dir/s.txt");
        } catch (const ScenarioError& e) {
          // No line was read, so the message has the path but no line number.
          EXPECT_STREQ(e.what(), "/nonexistent/dir/s.txt: cannot read the scenario file");
          // Passes the exception on; if it ended here, EXPECT_THROW would see nothing thrown and
          // fail.
          throw;
        }
      },
      ScenarioError);
}
