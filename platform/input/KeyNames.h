#pragma once
// The fixed set of controls the game and scenarios name: the keyboard's keys by their place on
// the keyboard (named after the key a US layout has there, so "w" is the key right of "q" on an
// AZERTY keyboard too, where it is labelled Z), and the gamepad's buttons, triggers and stick
// directions. Names are lower case:
//   letters "a" … "z", digits "0" … "9", function keys "f1" … "f12",
//   "space", "return", "escape" (also the device's back key), "backspace", "tab", "delete",
//   "insert", "home", "end", "page up", "page down", "caps lock",
//   arrows "up", "down", "left", "right",
//   modifiers "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
//   punctuation "minus", "equals", "left bracket", "right bracket", "backslash", "semicolon",
//   "quote", "backquote", "comma", "period", "slash",
//   the number pad "keypad 0" … "keypad 9", "keypad plus", "keypad minus", "keypad multiply",
//   "keypad divide", "keypad period";
//   gamepad buttons "pad a" (south), "pad b" (east), "pad x" (west), "pad y" (north),
//   "pad back", "pad start", "pad lb", "pad rb", "pad left stick", "pad right stick" (clicks),
//   "pad dpad up", "pad dpad down", "pad dpad left", "pad dpad right",
//   and the analogue ones, 0 … 1: "pad lt", "pad rt" (triggers), "pad left stick up",
//   "pad left stick down", "pad left stick left", "pad left stick right".
// Every control has a stable code for storing it (keyboard keys: their USB HID usage, which is
// also SDL's scancode; pad controls from kPadCodeBase) and an English label for hints.

#include <string_view>

namespace platform::input {

/// Codes of pad controls start here (keyboard codes are HID usages, all below 512).
inline constexpr int kPadCodeBase = 0x10000;

/// Number of known controls; indices run from 0 to keyCount() − 1.
int keyCount();
/// Index of a control name, or −1 when the name is not one of the fixed set.
int keyIndex(std::string_view name);
/// Name of the control at `index` (0 … keyCount() − 1).
std::string_view keyName(int index);
/// Stable code of the control at `index`.
int keyCode(int index);
/// Index of the control with stored code `code`, or −1.
int keyIndexOfCode(int code);
/// English label of the control at `index` ("W", "Up", "Space", "Esc", "A", "RT", "Stick left").
std::string_view keyLabel(int index);
/// True for gamepad controls.
bool isPadKey(int index);
/// True for controls with values between 0 and 1 (triggers, stick directions).
bool isAnalogKey(int index);

}  // namespace platform::input
