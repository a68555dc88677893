#pragma once
// The fixed set of key names the game and scenarios use. Names are lower case:
//   letters "a" … "z", digits "0" … "9", function keys "f1" … "f12",
//   "space", "return", "escape" (also the device's back key), "backspace", "tab", "delete",
//   arrows "up", "down", "left", "right",
//   modifiers "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt".

#include <string_view>

namespace platform::input {

/// Number of known keys; key indices run from 0 to keyCount() − 1.
int keyCount();
/// Index of a key name, or −1 when the name is not one of the fixed set.
int keyIndex(std::string_view name);
/// Name of the key at `index` (0 … keyCount() − 1).
std::string_view keyName(int index);

}  // namespace platform::input
