/*
 * Keeps a category's choice in step across the car's look, the mark and the stored number. At
 * start the stored 1-based number becomes the 0-based _prevItemNum, which the other methods share;
 * a click on a cell changes it, moves the mark and saves. Whatever shows or hides the grid calls
 * placeMark afterwards, because the mark follows the grid's active flag. A lock cover leads
 * through the video dialog, which receives UnlockItem as its success operation.
 */
#include "game/menus/DressupItem.h"

#include "game/level/WatchVideoDialogScript.h"
#include "game/menus/MenuSupport.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/MaterialTextures.h"

namespace game::menus {

namespace Prefs = state::Prefs;

void DressupItem::start() {
  int stored = Prefs::get(world().settings(), itemName, 1);
  _prevItemNum = stored - 1;
  int count = choiceCount();
  // A missing key reads as 1 and gives index 0. With four choices a stored 4 gives index 3 and
  // passes, while 0 gives -1 and 5 gives 4, so both fall back to index 0. The settings keep the
  // bad number until SubItemClicked saves another.
  if (_prevItemNum < 0 || _prevItemNum >= count) {
    platform::logWarning("DressupItem \"{}\": stored choice {} is not one of its {}; the first is shown",
                         itemName, stored, count);
    _prevItemNum = 0;
  }
  placeMark();
}

void DressupItem::placeMark() {
  platform::SceneObject* mark = selectedMark.get();
  if (!mark) return;
  platform::SceneObject* grid = subItemsGrid.get();
  const platform::Transform* cell = nullptr;
  if (grid && _prevItemNum >= 0 && _prevItemNum < static_cast<int>(grid->transform().children().size()))
    cell = grid->transform().children()[static_cast<size_t>(_prevItemNum)];
  if (cell) mark->transform().setLocalPosition(cell->localPosition());
  // Reads the grid's own flag, so callers must switch the grid first. With no cell for the index
  // the mark is hidden and keeps its old position.
  mark->setActive(cell && grid->activeSelf());
}

int DressupItem::choiceCount() const {
  if (platform::SceneObject* parent = subItems.get())
    return static_cast<int>(parent->transform().children().size());
  return static_cast<int>(textures.size());
}

platform::SceneObject* DressupItem::decoration(int index) const {
  platform::SceneObject* parent = subItems.get();
  if (!parent || index < 0 || index >= static_cast<int>(parent->transform().children().size()))
    return nullptr;
  return &parent->transform().children()[static_cast<size_t>(index)]->object();
}

void DressupItem::ShowSUbItemsGrid() {
  MenuSupport::click(world(), buttonSound);
  if (platform::SceneObject* grid = subItemsGrid.get()) grid->setActive(true);
  placeMark();
}

void DressupItem::HideSubItemsGrid() {
  if (platform::SceneObject* grid = subItemsGrid.get()) grid->setActive(false);
  placeMark();
}

void DressupItem::SubItemClicked(int num) {
  // num is 1-based and the index 0-based: with choice 3 shown, _prevItemNum is 2, and a click on 3
  // leaves here before any sound or write.
  if (num - 1 == _prevItemNum) return;
  // Past this check num - 1 is a valid index, which the texture lookup below relies on.
  if (num < 1 || num > choiceCount()) {
    platform::logWarning("DressupItem \"{}\": no choice {} (it has {})", itemName, num, choiceCount());
    return;
  }
  if (Prefs::sfxOn(world().settings())) {
    // Choice 1 without an undo sound falls through to the apply source.
    if (num == 1 && undoSound) {
      undoSound->play();
    } else if (platform::audio::AudioSource* source = applySource.get()) {
      source->playOneShot(sound);
    }
  }
  if (subItems) {
    // The old decoration must be looked up before _prevItemNum changes, or it would stay on beside
    // the new one.
    if (platform::SceneObject* shown = decoration(_prevItemNum)) shown->setActive(false);
    _prevItemNum = num - 1;
    if (platform::SceneObject* chosen = decoration(_prevItemNum)) chosen->setActive(true);
  } else {
    _prevItemNum = num - 1;
    if (textureMaterial.empty())
      platform::logWarning("DressupItem \"{}\": no material to paint", itemName);
    else
      platform::render::MaterialTextures::of(world()).set(textureMaterial.name,
                                                          textures[static_cast<size_t>(_prevItemNum)]);
  }
  placeMark();
  Prefs::set(world().settings(), itemName, num);
}

void DressupItem::LockedItemClicked() {
  level::WatchVideoDialogScript* dialog = watchVideoDialog.get();
  if (!dialog) {
    platform::logWarning("DressupItem \"{}\": no video dialog to unlock with", itemName);
    return;
  }
  // Set before the dialog opens, replacing any operation bound earlier, so that success unlocks
  // this category.
  dialog->onSuccessEvent = ads::StoredOperation::bind(*this, &DressupItem::UnlockItem);
  dialog->object().setActive(true);
}

void DressupItem::UnlockItem() {
  if (platform::SceneObject* grid = subItemsGrid.get()) {
    for (platform::Transform* cell : grid->transform().children()) {
      // front() on an empty list is undefined, so a cell without a cover is skipped. The first
      // child goes whatever its name, so a cover must stay first.
      if (cell->children().empty()) continue;
      world().destroy(cell->children().front()->object());
    }
  }
  if (level::WatchVideoDialogScript* dialog = watchVideoDialog.get()) dialog->object().setActive(false);
}

LIMO_COMPONENT(DressupItem) {
  type.field("itemName", &DressupItem::itemName)
      .field("subItemsGrid", &DressupItem::subItemsGrid)
      .field("subItems", &DressupItem::subItems)
      .field("textures", &DressupItem::textures)
      .field("textureMaterial", &DressupItem::textureMaterial)
      .field("buttonSound", &DressupItem::buttonSound)
      .field("undoSound", &DressupItem::undoSound)
      .field("applySource", &DressupItem::applySource)
      .field("sound", &DressupItem::sound)
      .field("watchVideoDialog", &DressupItem::watchVideoDialog)
      .field("selectedMark", &DressupItem::selectedMark)
      .op("ShowSUbItemsGrid", &DressupItem::ShowSUbItemsGrid)
      .op("HideSubItemsGrid", &DressupItem::HideSubItemsGrid)
      .op("SubItemClicked", &DressupItem::SubItemClicked)
      .op("LockedItemClicked", &DressupItem::LockedItemClicked)
      .op("UnlockItem", &DressupItem::UnlockItem)
      .check([](const DressupItem& d) {
        if (d.itemName.empty()) return std::string("field \"itemName\" must name the stored key");
        // Without subItems, choiceCount counts the textures, so an empty list would leave no
        // choices.
        if (!d.subItems && (d.textures.empty() || d.textureMaterial.empty()))
          return std::string("a category without \"subItems\" needs \"textures\" and \"textureMaterial\"");
        return std::string();
      });
}

}  // namespace game::menus
