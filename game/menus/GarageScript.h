#pragma once
// The garage's category bar: which decoration category is selected. Selecting another one
// swaps the two buttons' looks, hides the old category's grid and shows the new one's; the
// selected one pressed again changes nothing. Back (button or back key) goes on to level
// selection through the loading screen.

#include "platform/core/Component.h"

namespace platform::ui {
class Button;
}

namespace game::menus {

class GarageScript : public platform::Component {
 public:
  /// The category button selected now; the scene sets the one selected at opening.
  platform::Ref<platform::ui::Button> selectedMenuItemButton;

  /// The back key does what BackClicked does.
  void update() override;

  /// Selects the category of the button on `btn` (a category button's own object).
  void MenuButtonClicked(platform::ObjectRef btn);
  /// Level selection through the loading screen; no click.
  void BackClicked();

  /// The look toggle: the button shows the look kept in its pressed slot and keeps the other
  /// in its disabled slot, so each toggle alternates between two looks.
  static void toggleLook(platform::ui::Button& button);
};

}  // namespace game::menus
