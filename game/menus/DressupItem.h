#pragma once
// One decoration category of the garage, on its category button: owns the stored choice under
// `itemName` (1-based), the grid of choice buttons, and how a choice shows on the garage's car:
// one child of `subItems` switched on, or, without `subItems`, the paint material given another
// texture. Locked cells carry a lock cover as their first child; a rewarded video removes the
// covers of this category for the rest of the visit. A mark (a ring) shows the player which
// cell is the current choice while the grid is shown.

#include <string>
#include <vector>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace platform::audio {
class AudioSource;
}
namespace game::level {
class WatchVideoDialogScript;
}

namespace game::menus {

class DressupItem : public platform::Component {
 public:
  /// Stored-settings key of the category ("Balloons").
  std::string itemName;
  /// The category's grid of choice buttons; shown only while the category is selected.
  platform::ObjectRef subItemsGrid;
  /// Parent of the decoration objects on the car: child k - 1 is choice k. Empty for paint.
  platform::ObjectRef subItems;
  /// Paint categories: element k - 1 is the texture (or sprite) name of choice k.
  std::vector<std::string> textures;
  /// Paint categories: the car's paint material.
  platform::MaterialRef textureMaterial;
  /// Click, undo (choice 1; may be empty), and the source that plays `sound` for the others.
  platform::Ref<platform::audio::AudioSource> buttonSound;
  platform::Ref<platform::audio::AudioSource> undoSound;
  platform::Ref<platform::audio::AudioSource> applySource;
  platform::SoundRef sound;
  /// The dialog that offers the rewarded video.
  platform::Ref<level::WatchVideoDialogScript> watchVideoDialog;
  /// The current choice, 0-based; read from the stored settings before the first frame.
  int _prevItemNum = 0;
  /// The mark on the current choice's cell; may be empty. It is not a cell's child (a cell's
  /// children are its lock cover) but shares the cells' frame: a sibling of the grid that fills
  /// the same rectangle, so that the cell's local position is its own. Shown with the grid.
  platform::ObjectRef selectedMark;

  /// Reads the stored choice; one outside the category (a damaged file) reads as the first.
  void start() override;

  /// Click, then the grid shown, and the mark on the current choice.
  void ShowSUbItemsGrid();
  /// The grid and the mark hidden.
  void HideSubItemsGrid();
  /// Picks choice `num` (1-based): sound, the car's look, the stored choice, the mark moved
  /// onto its cell; the shown one picked again does nothing at all.
  void SubItemClicked(int num);
  /// A lock cover: the video dialog opened, its success set to UnlockItem.
  void LockedItemClicked();
  /// After a rewarded view: every cell's lock cover goes, the dialog closes.
  void UnlockItem();

  /// Number of choices the category has (children of `subItems`, or textures).
  int choiceCount() const;

 private:
  platform::SceneObject* decoration(int index) const;
  /// Puts the mark on the current choice's cell, shown while the grid is.
  void placeMark();
};

}  // namespace game::menus
