/*
 * Builds one table of keyboard and gamepad controls on first use and answers lookups from it. An
 * index is a position in that table: callers turn a name or a stored code into an index by a
 * linear search, then read the other columns through that index. A failed search gives −1, which
 * must be checked before it is passed on, because the functions that read by index throw on it.
 */
#include "platform/input/KeyNames.h"

#include <string>
#include <vector>

namespace platform::input {

namespace {

struct KeyInfo {
  std::string name;
  int code;
  std::string label;
  bool pad = false;
  bool analog = false;
};

// HID usages of the keyboard page (the numbers SDL's scancodes use).
std::vector<KeyInfo> makeTable() {
  std::vector<KeyInfo> v;
  // Codes run from 4 for "a" to 29 for "z". Subtracting 32 turns an ASCII small letter into its
  // capital for the label: 97 ("a") becomes 65 ("A").
  for (char c = 'a'; c <= 'z'; ++c)
    v.push_back({std::string(1, c), 4 + (c - 'a'), std::string(1, char(c - 32))});
  // HID puts zero after nine, so "1" to "9" take 30 to 38 and "0" follows with 39.
  for (char c = '1'; c <= '9'; ++c) v.push_back({std::string(1, c), 30 + (c - '1'), std::string(1, c)});
  v.push_back({"0", 39, "0"});
  for (int i = 1; i <= 12; ++i) v.push_back({"f" + std::to_string(i), 58 + i - 1, "F" + std::to_string(i)});
  const KeyInfo keys[] = {
      {"space", 44, "Space"},
      {"return", 40, "Enter"},
      {"escape", 41, "Esc"},
      {"backspace", 42, "Backspace"},
      {"tab", 43, "Tab"},
      {"delete", 76, "Delete"},
      {"insert", 73, "Insert"},
      {"home", 74, "Home"},
      {"end", 77, "End"},
      {"page up", 75, "Page Up"},
      {"page down", 78, "Page Down"},
      {"caps lock", 57, "Caps Lock"},
      {"up", 82, "Up"},
      {"down", 81, "Down"},
      {"left", 80, "Left"},
      {"right", 79, "Right"},
      {"left shift", 225, "Left Shift"},
      {"right shift", 229, "Right Shift"},
      {"left ctrl", 224, "Left Ctrl"},
      {"right ctrl", 228, "Right Ctrl"},
      {"left alt", 226, "Left Alt"},
      {"right alt", 230, "Right Alt"},
      {"minus", 45, "-"},
      {"equals", 46, "="},
      {"left bracket", 47, "["},
      {"right bracket", 48, "]"},
      {"backslash", 49, "\\"},
      {"semicolon", 51, ";"},
      {"quote", 52, "'"},
      {"backquote", 53, "`"},
      {"comma", 54, ","},
      {"period", 55, "."},
      {"slash", 56, "/"},
      {"keypad divide", 84, "Num /"},
      {"keypad multiply", 85, "Num *"},
      {"keypad minus", 86, "Num -"},
      {"keypad plus", 87, "Num +"},
      {"keypad period", 99, "Num ."},
  };
  v.insert(v.end(), std::begin(keys), std::end(keys));
  v.push_back({"keypad 0", 98, "Num 0"});
  for (int i = 1; i <= 9; ++i)
    v.push_back({"keypad " + std::to_string(i), 89 + i - 1, "Num " + std::to_string(i)});

  const char* pad[][2] = {
      {"pad a", "A"},
      {"pad b", "B"},
      {"pad x", "X"},
      {"pad y", "Y"},
      {"pad back", "Back"},
      {"pad start", "Start"},
      {"pad lb", "LB"},
      {"pad rb", "RB"},
      {"pad left stick", "Left stick press"},
      {"pad right stick", "Right stick press"},
      {"pad dpad up", "D-pad up"},
      {"pad dpad down", "D-pad down"},
      {"pad dpad left", "D-pad left"},
      {"pad dpad right", "D-pad right"},
  };
  // Pad codes come from list order: "pad a" gets 0x10000, "pad dpad right" 0x1000D, and the
  // analogue list carries on from "pad lt" at 0x1000E. Inserting or reordering entries would
  // change the meaning of stored codes; new ones belong at the very end.
  int code = kPadCodeBase;
  for (const auto& p : pad) v.push_back({p[0], code++, p[1], true, false});
  const char* analog[][2] = {
      {"pad lt", "LT"},
      {"pad rt", "RT"},
      {"pad left stick up", "Stick up"},
      {"pad left stick down", "Stick down"},
      {"pad left stick left", "Stick left"},
      {"pad left stick right", "Stick right"},
  };
  for (const auto& p : analog) v.push_back({p[0], code++, p[1], true, true});
  return v;
}

// The table is built once and not changed afterwards, so the string views given out by keyName and
// keyLabel stay valid.
const std::vector<KeyInfo>& table() {
  static const std::vector<KeyInfo> t = makeTable();
  return t;
}

// The checked access throws std::out_of_range for a bad index; −1 becomes a huge size_t and is
// caught the same way.
const KeyInfo& at(int index) { return table().at(static_cast<size_t>(index)); }

}  // namespace

int keyCount() { return static_cast<int>(table().size()); }

int keyIndex(std::string_view name) {
  const auto& v = table();
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string_view keyName(int index) { return at(index).name; }
int keyCode(int index) { return at(index).code; }
std::string_view keyLabel(int index) { return at(index).label; }
bool isPadKey(int index) { return at(index).pad; }
bool isAnalogKey(int index) { return at(index).analog; }

int keyIndexOfCode(int code) {
  const auto& v = table();
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].code == code) return static_cast<int>(i);
  return -1;
}

}  // namespace platform::input
