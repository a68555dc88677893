#pragma once
// The player's controls: which keys and pad controls (KeyNames.h) do each action of the game.
// An action has two keyboard slots and two pad slots; a slot holds one control or none. Actions
// belong to a group (driving or menus): within a group a control does one thing, so binding a
// control that another action of the group holds is a conflict, resolved by swapping (the other
// action takes this slot's old control) or by leaving it. "Menu Back" is the back key
// everywhere (it also pauses a level), so it conflicts with every group; Escape is fixed in it
// and in "Pause" (the system's back key arrives as Escape). A few keys do fixed things of the
// game's own tools and cannot be bound (reservedFor).
//
// Stored as one setting per slot, "Bind <action> <slot>" (slot 1 … 4) holding the control's code
// (0: empty); a slot never written keeps its default. Once attached to a store, every change is
// written at once.
//
// Steering sensitivity: how fast the digital steering keys turn the wheel, 1 … 10 (the key axis
// "Horizontal" ramps at that many units per second), stored as "Steering Sensitivity".

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::settings {
class Settings;
}

namespace platform::input {

enum class ActionGroup { Driving, Menus };

class Bindings {
 public:
  static constexpr int kKeySlots = 2;
  static constexpr int kPadSlots = 2;
  static constexpr int kSlots = kKeySlots + kPadSlots;
  static constexpr int kDefaultSensitivity = 3;
  static constexpr int kMinSensitivity = 1;
  static constexpr int kMaxSensitivity = 10;

  struct Action {
    std::string name;
    ActionGroup group;
    /// The slots' default controls ("" for none): two keys, then two pad controls.
    std::array<std::string, kSlots> defaults;
    /// Slots that keep their default (Escape as the back key).
    std::array<bool, kSlots> locked{};
  };
  struct Slot {
    std::string action;
    int slot = 0;
    bool operator==(const Slot&) const = default;
  };

  Bindings();

  /// Every action, in the order the options screen lists them.
  const std::vector<Action>& actions() const { return actions_; }
  /// The action of that name, or null.
  const Action* action(std::string_view name) const;
  static bool isPadSlot(int slot) { return slot >= kKeySlots; }

  /// The control in a slot ("" when empty or the action or slot is unknown).
  const std::string& control(std::string_view action, int slot) const;
  /// The controls of an action, non-empty slots in slot order.
  std::vector<std::string> controls(std::string_view action) const;
  /// What a fixed tool of the game uses `control` for ("Frame times", …), or empty.
  static std::string_view reservedFor(std::string_view control);

  /// The slot of another action that already holds `control` and would clash with it in
  /// `action`'s slot `slot` (same group, or either is "Menu Back").
  std::optional<Slot> conflict(std::string_view action, int slot, std::string_view control) const;
  /// Why `control` cannot go into that slot (unknown action or control, a locked slot, a pad
  /// control in a key slot or the other way round, a reserved key), or empty when it can.
  std::string refusal(std::string_view action, int slot, std::string_view control) const;
  /// Puts `control` into the slot. A conflicting slot takes this slot's old control (a swap; it
  /// is emptied when that old control cannot go there). False, with nothing changed, when
  /// refusal() says why not. Binding a control already in that slot changes nothing.
  bool bind(std::string_view action, int slot, std::string_view control);
  /// Empties a slot (not a locked one).
  bool clear(std::string_view action, int slot);
  /// Every slot back to its default, and the default sensitivity.
  void resetToDefaults();
  /// The slots of one group's actions back to their defaults (driving: the sensitivity too).
  void resetGroup(ActionGroup group);

  int steeringSensitivity() const { return sensitivity_; }
  /// Clamped to 1 … 10.
  void setSteeringSensitivity(int value);

  /// Raised by every change, so that what shows the bindings knows to redraw.
  int revision() const { return revision_; }

  /// Reads every slot from `store` and writes each later change there (the store must outlive
  /// this, or be detached with nullptr). A stored code that is no control, or cannot go in its
  /// slot, keeps the default (logged).
  void attach(settings::Settings* store);
  static std::string settingKey(std::string_view action, int slot);
  static constexpr std::string_view kSensitivityKey = "Steering Sensitivity";

 private:
  /// Index of the action, or −1.
  int find(std::string_view name) const;
  void set(int action, int slot, std::string control);

  std::vector<Action> actions_;
  /// Each action's slots, in the order of actions_.
  std::vector<std::array<std::string, kSlots>> slots_;
  int sensitivity_ = kDefaultSensitivity;
  int revision_ = 0;
  settings::Settings* store_ = nullptr;
};

}  // namespace platform::input
