#pragma once
// A pressable widget. A click (pointer down and up on the same button, see UiSystem) of an
// interactable button runs its bound calls, then its C++ listeners. Its look follows its state
// on the Image of its own object: the highlighted, pressed or disabled sprite is shown over
// the image's own sprite while that state holds (an empty state sprite leaves the image as
// it is); the normal look is the image's own sprite, which `normalSprite`, when set, replaces
// at creation. So the game can change the image's sprite (an "off" look) and keep it.

#include <functional>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/ui/ListenerList.h"

namespace platform::ui {

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

class Button : public Component {
 public:
  /// Clicks do nothing while false (the button still catches them).
  bool interactable = true;
  /// False keeps the menu moves' focus off it: a driving screen's buttons, whose arrow keys
  /// and d-pad steer the car.
  bool navigable = true;
  /// Run in order on each click.
  CallList onClick;
  SpriteRef normalSprite, highlightedSprite, pressedSprite, disabledSprite;

  /// Adds a C++ click listener (skipped once `owner`, if given, is destroyed); returns its id.
  int addListener(std::function<void()> fn, Ref<Component> owner = {});
  void removeListener(int id) { listeners_.remove(id); }
  void removeAllListeners() { listeners_.clear(); }
  /// Does what a click does: nothing unless interactable, enabled and active.
  void click();
  /// The state shown now.
  ButtonState state() const;

  /// A pointer holds the button and is over it (from the UiSystem).
  void setPressed(bool pressed);
  /// The mouse hovers over it (from the UiSystem).
  void setHovered(bool hovered);
  /// The keyboard's or pad's focus is on it and shown (from the UiSystem): it looks hovered.
  void setFocused(bool focused);

  void awake() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  void applyState();
  ListenerList<> listeners_;
  bool pressed_ = false;
  bool hovered_ = false;
  bool focused_ = false;
};

}  // namespace platform::ui
