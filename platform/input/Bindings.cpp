/*
 * Keeps the table of controls for each action, checks and resolves changes to it, and mirrors it
 * to a settings store. Public calls look the action up by name and then work with its index, which
 * is the same in actions_ and slots_. Every change of a slot passes through set(), which raises
 * the revision and writes to the attached store. attach() loads the stored codes first and
 * connects the store last, so loading does not write back.
 */
#include "platform/input/Bindings.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/KeyNames.h"
#include "platform/settings/Settings.h"

namespace platform::input {

namespace {

using A = Bindings::Action;

// Slots 0 and 1 take keys, slots 2 and 3 pad controls. The same key may serve both groups, as "w"
// does for Accelerate and Menu Up. kFirstLocked makes refusal() and clear() turn down slot 0 of
// that action.
std::vector<A> defaultActions() {
  constexpr auto D = ActionGroup::Driving;
  constexpr auto M = ActionGroup::Menus;
  constexpr std::array<bool, Bindings::kSlots> kFirstLocked{true, false, false, false};
  return {
      {"Accelerate", D, {"w", "up", "pad rt", "pad dpad up"}},
      {"Brake", D, {"s", "down", "pad lt", "pad dpad down"}},
      {"Steer Left", D, {"a", "left", "pad left stick left", "pad dpad left"}},
      {"Steer Right", D, {"d", "right", "pad left stick right", "pad dpad right"}},
      {"Handbrake", D, {"space", "", "pad a", ""}},
      {"Camera", D, {"c", "", "pad y", ""}},
      {"Slow Motion", D, {"t", "", "pad x", ""}},
      {"Pause", D, {"escape", "", "pad start", ""}, kFirstLocked},
      {"Snapshot", D, {"f12", "", "pad rb", ""}},
      {"Menu Up", M, {"up", "w", "pad dpad up", "pad left stick up"}},
      {"Menu Down", M, {"down", "s", "pad dpad down", "pad left stick down"}},
      {"Menu Left", M, {"left", "a", "pad dpad left", "pad left stick left"}},
      {"Menu Right", M, {"right", "d", "pad dpad right", "pad left stick right"}},
      {"Menu Select", M, {"return", "space", "pad a", ""}},
      {"Menu Back", M, {"escape", "backspace", "pad b", "pad back"}, kFirstLocked},
  };
}

constexpr std::string_view kBack = "Menu Back";

}  // namespace

Bindings::Bindings() : actions_(defaultActions()) {
  for (const Action& a : actions_) slots_.push_back(a.defaults);
}

int Bindings::find(std::string_view name) const {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (actions_[i].name == name) return static_cast<int>(i);
  return -1;
}

const Bindings::Action* Bindings::action(std::string_view name) const {
  int i = find(name);
  return i < 0 ? nullptr : &actions_[size_t(i)];
}

// The result is a reference, so unknown names and slots need an empty string that outlives the
// call. A reference to a real slot shows later changes of that slot.
const std::string& Bindings::control(std::string_view action, int slot) const {
  static const std::string none;
  int i = find(action);
  if (i < 0 || slot < 0 || slot >= kSlots) return none;
  return slots_[size_t(i)][size_t(slot)];
}

std::vector<std::string> Bindings::controls(std::string_view action) const {
  std::vector<std::string> out;
  int i = find(action);
  if (i < 0) return out;
  for (const std::string& c : slots_[size_t(i)])
    if (!c.empty()) out.push_back(c);
  return out;
}

std::string_view Bindings::reservedFor(std::string_view control) {
  if (control == "f3") return "Frame times";
  if (control == "f11") return "Fullscreen";
  if (control == "p") return "Frame capture";
  return {};
}

// Returns the first match in action order. The slot being bound is skipped, but the other slots of
// the same action count. For Brake slot 0 and "w" with the defaults, the answer is Accelerate slot
// 0; Menu Up also holds "w" but is in the other group and is passed over.
std::optional<Bindings::Slot> Bindings::conflict(std::string_view action, int slot,
                                                 std::string_view control) const {
  int self = find(action);
  if (self < 0 || control.empty()) return std::nullopt;
  const Action& mine = actions_[size_t(self)];
  for (size_t i = 0; i < actions_.size(); ++i) {
    const Action& other = actions_[i];
    bool clash = other.group == mine.group || other.name == kBack || mine.name == kBack;
    if (!clash) continue;
    for (int s = 0; s < kSlots; ++s) {
      if (int(i) == self && s == slot) continue;
      if (slots_[i][size_t(s)] == control) return Slot{other.name, s};
    }
  }
  return std::nullopt;
}

// The action and slot are checked first because the later tests index with them. Messages count
// slots from 1, so slot 2 is reported as 3.
std::string Bindings::refusal(std::string_view action, int slot, std::string_view control) const {
  int i = find(action);
  if (i < 0) return "no action \"" + std::string(action) + "\"";
  if (slot < 0 || slot >= kSlots) return "no slot " + std::to_string(slot + 1);
  if (actions_[size_t(i)].locked[size_t(slot)]) return "that slot is fixed";
  int k = keyIndex(control);
  if (k < 0) return "no control \"" + std::string(control) + "\"";
  // Keys and pad controls must not mix: slot 1 refuses "pad a" and slot 2 refuses "space".
  if (isPadKey(k) != isPadSlot(slot))
    return isPadSlot(slot) ? "a pad slot takes a pad control" : "a key slot takes a key";
  if (std::string_view r = reservedFor(control); !r.empty()) return "that key is for " + std::string(r);
  return {};
}

// Takes indices without checking them, so callers must have validated both. Setting the value
// already held does nothing, which saves a store write and a needless redraw. An empty slot is
// stored as 0, which attach() reads back as empty.
void Bindings::set(int action, int slot, std::string control) {
  std::string& held = slots_[size_t(action)][size_t(slot)];
  if (held == control) return;
  held = std::move(control);
  ++revision_;
  if (!store_) return;
  int k = held.empty() ? -1 : keyIndex(held);
  store_->setInt(settingKey(actions_[size_t(action)].name, slot), k < 0 ? 0 : keyCode(k));
}

// Example with the defaults: binding "s" to Accelerate slot 0 finds Brake slot 0, empties it,
// gives "s" to Accelerate and then hands the old "w" to Brake.
bool Bindings::bind(std::string_view action, int slot, std::string_view control) {
  if (!refusal(action, slot, control).empty()) return false;
  int self = find(action);
  // This must be a copy, since set() overwrites the slot before the old control is offered to the
  // other action.
  std::string old = slots_[size_t(self)][size_t(slot)];
  if (old == control) return true;
  std::optional<Slot> other = conflict(action, slot, control);
  // Emptying the other slot first keeps the two from holding the control at once, and leaves it
  // empty if the swap below is not possible.
  if (other) set(find(other->action), other->slot, "");
  set(self, slot, std::string(control));
  // The other slot takes this one's old control, unless it cannot go there or would clash in
  // turn; then it stays empty.
  if (other && !old.empty() && refusal(other->action, other->slot, old).empty() &&
      !conflict(other->action, other->slot, old))
    set(find(other->action), other->slot, old);
  return true;
}

bool Bindings::clear(std::string_view action, int slot) {
  int i = find(action);
  if (i < 0 || slot < 0 || slot >= kSlots || actions_[size_t(i)].locked[size_t(slot)]) return false;
  set(i, slot, "");
  return true;
}

// Goes through set(), so slots already at their default cause no write and no new revision. With a
// store attached, the changed slots are saved as explicit values and their settings are not
// removed.
void Bindings::resetToDefaults() {
  for (size_t i = 0; i < actions_.size(); ++i)
    for (int s = 0; s < kSlots; ++s) set(int(i), s, actions_[i].defaults[size_t(s)]);
  setSteeringSensitivity(kDefaultSensitivity);
}

void Bindings::resetGroup(ActionGroup group) {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (actions_[i].group == group)
      for (int s = 0; s < kSlots; ++s) set(int(i), s, actions_[i].defaults[size_t(s)]);
  if (group == ActionGroup::Driving) setSteeringSensitivity(kDefaultSensitivity);
}

void Bindings::setSteeringSensitivity(int value) {
  // Clamping comes before the comparison, so asking for 12 when the value is already 10 counts as
  // no change.
  value = std::clamp(value, kMinSensitivity, kMaxSensitivity);
  if (value == sensitivity_) return;
  sensitivity_ = value;
  ++revision_;
  if (store_) store_->setInt(kSensitivityKey, value);
}

// The action's name is part of the stored key: slot 0 of Accelerate is "Bind Accelerate 1".
// Renaming an action therefore loses the player's saved controls for it.
std::string Bindings::settingKey(std::string_view action, int slot) {
  return "Bind " + std::string(action) + " " + std::to_string(slot + 1);
}

void Bindings::attach(settings::Settings* store) {
  // With no store connected, the set() calls below change only memory. A null `store` leaves it
  // detached with the current bindings intact.
  store_ = nullptr;
  if (!store) return;
  for (size_t i = 0; i < actions_.size(); ++i) {
    for (int s = 0; s < kSlots; ++s) {
      std::string key = settingKey(actions_[i].name, s);
      // A missing key leaves the slot as it is, which differs from a stored 0, a slot the player
      // emptied.
      if (!store->hasKey(key)) continue;
      int code = store->getInt(key, 0);
      std::string control;
      if (code != 0) {
        int k = keyIndexOfCode(code);
        if (k >= 0) control = std::string(keyName(k));
        // Stored codes meet the same rules as new bindings, so a pad code in a key slot or a
        // reserved key is rejected.
        std::string why = k < 0 ? "no control has that code" : refusal(actions_[i].name, s, control);
        if (!why.empty()) {
          logWarning("stored setting \"{}\" = {}: {}; the default stays", key, code, why);
          continue;
        }
      } else if (actions_[i].locked[size_t(s)]) {
        continue;
      }
      set(int(i), s, control);
    }
  }
  if (store->hasKey(kSensitivityKey))
    setSteeringSensitivity(store->getInt(kSensitivityKey, kDefaultSensitivity));
  store_ = store;
  // Raised even if no slot changed, so that a screen showing the bindings redraws after loading.
  ++revision_;
}

}  // namespace platform::input
