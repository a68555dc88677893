#include "platform/input/KeyNames.h"

#include <array>
#include <string>
#include <vector>

namespace platform::input {

namespace {
const std::vector<std::string>& names() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> v;
    for (char c = 'a'; c <= 'z'; ++c) v.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) v.emplace_back(1, c);
    for (int i = 1; i <= 12; ++i) v.push_back("f" + std::to_string(i));
    for (const char* n : {"space", "return", "escape", "backspace", "tab", "delete", "up", "down",
                          "left", "right", "left shift", "right shift", "left ctrl", "right ctrl",
                          "left alt", "right alt"})
      v.emplace_back(n);
    return v;
  }();
  return list;
}
}  // namespace

int keyCount() { return static_cast<int>(names().size()); }

int keyIndex(std::string_view name) {
  const auto& v = names();
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] == name) return static_cast<int>(i);
  return -1;
}

std::string_view keyName(int index) { return names().at(static_cast<size_t>(index)); }

}  // namespace platform::input
