/*
 * Fills text places in a format with the labels of the current input bindings. fill() parses the
 * format and calls labels() for each known action. refresh() records the bindings revision and the
 * device shown, and lateUpdate() compares both with the present state, so a rebind or a change of
 * device is picked up by polling, without any notification.
 */
#include "game/menus/BindingText.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/ui/Text.h"

namespace game::menus {

namespace {
bool showsPad(platform::World& world, const std::string& device) {
  if (device == "pad") return true;
  if (device == "in use") return world.input().lastDevice() == platform::input::InputDevice::Gamepad;
  return false;
}
}  // namespace

std::string BindingText::labels(platform::World& world, const std::string& action, bool pad, int most) {
  const platform::input::Input& in = world.input();
  std::string out;
  int shown = 0;
  for (const std::string& c : in.bindings().controls(action)) {
    int k = platform::input::keyIndex(c);
    if (k < 0 || platform::input::isPadKey(k) != pad) continue;
    // Only controls of the wanted kind are counted: with W and Up bound and `most` 1, the loop
    // stops at Up and returns "W". With `most` 0 the limit is not tested.
    if (most > 0 && shown++ >= most) break;
    if (!out.empty()) out += " / ";
    out += in.keyLabel(c);
  }
  return out.empty() ? "-" : out;
}

std::string BindingText::fill(platform::World& world, const std::string& format, bool pad) {
  std::string out;
  size_t at = 0;
  while (at < format.size()) {
    size_t open = format.find('{', at);
    size_t close = open == std::string::npos ? open : format.find('}', open);
    // An opening brace without a closing one ends the parse, and the rest is copied as written.
    if (close == std::string::npos) {
      out += format.substr(at);
      break;
    }
    out += format.substr(at, open - at);
    std::string action = format.substr(open + 1, close - open - 1);
    int most = 0;
    if (size_t hash = action.find('#'); hash != std::string::npos) {
      // "Accelerate#2" gives `most` 2 and the action "Accelerate". A suffix that is no number
      // reads as 0, which would mean all controls, so it is raised to 1.
      most = std::max(1, std::atoi(action.c_str() + hash + 1));
      action.resize(hash);
    }
    if (world.input().bindings().action(action)) {
      out += labels(world, action, pad, most);
    } else {
      platform::logWarning("BindingText: no action \"{}\"", action);
      out += format.substr(open, close - open + 1);
    }
    at = close + 1;
  }
  return out;
}

void BindingText::onEnable() {
  if (!text) text = getComponent<platform::ui::Text>();
  refresh();
}

void BindingText::lateUpdate() {
  bool pad = showsPad(world(), device);
  if (world().input().bindings().revision() != shownRevision_ || pad != shownPad_) refresh();
}

void BindingText::refresh() {
  // Both values are recorded even when no text is set; otherwise lateUpdate() would refresh again
  // every frame.
  shownPad_ = showsPad(world(), device);
  shownRevision_ = world().input().bindings().revision();
  if (platform::ui::Text* t = text.get())
    t->text = fill(world(), shownPad_ ? padFormat : keysFormat, shownPad_);
  if (platform::ui::Text* d = deviceName.get()) d->text = shownPad_ ? "GAMEPAD" : "KEYBOARD";
}

LIMO_COMPONENT(BindingText) {
  type.field("keysFormat", &BindingText::keysFormat)
      .field("padFormat", &BindingText::padFormat)
      .field("device", &BindingText::device)
      .field("text", &BindingText::text)
      .field("deviceName", &BindingText::deviceName);
}

}  // namespace game::menus
