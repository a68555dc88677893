/*
 * Runs the rebinding dialogue as a small state machine: idle, waiting for a control (capture_), or
 * asking about a conflict (pending_). A cell's click or Rebind() enters startCapture(), update()
 * reads the pressed keys, and take() refuses, binds or opens the prompt, which SwapClicked() or
 * CancelClicked() closes. endedFrame_ marks the frame in which a wait ended; busy() and the
 * release of the held actions both depend on it. Cell labels are redrawn whenever the bindings
 * revision differs from the one last shown.
 */
#include "game/menus/BindingsPanel.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game::menus {

namespace {
using platform::input::Bindings;

// Slots count from 0 in the code and from 1 in the scene: slot 0 is "Slot1".
std::string slotName(int slot) { return "Slot" + std::to_string(slot + 1); }

std::string lower(std::string s) {
  // tolower() is undefined for negative values, which a plain char can hold, hence the unsigned
  // cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

bool BindingsPanel::busy(platform::World& world) {
  // One options screen at a time carries a panel.
  // The frame whose Escape ended a wait counts too: that Escape was the panel's.
  const BindingsPanel* panel = world.findComponent<BindingsPanel>();
  return panel && (panel->waiting() || panel->endedFrame_ == world.time().frameCount());
}

void BindingsPanel::start() {
  for (const platform::ObjectRef& ref : rows) {
    platform::SceneObject* row = ref.get();
    if (!row) continue;
    if (!world().input().bindings().action(row->name())) {
      platform::logWarning("BindingsPanel: row \"{}\" is no action", row->name());
      continue;
    }
    for (int s = 0; s < Bindings::kSlots; ++s) {
      platform::Transform* cell = row->transform().find(slotName(s));
      auto* button = cell ? cell->object().getComponent<platform::ui::Button>() : nullptr;
      if (!button) {
        platform::logWarning("BindingsPanel: row \"{}\" has no button \"{}\"", row->name(), slotName(s));
        continue;
      }
      std::string action = row->name();
      platform::Ref<BindingsPanel> me(this);
      // The listener runs long after this loop, so it holds its own copies of the action and slot,
      // and tests the panel reference at the click.
      button->addListener(
          [me, action, s] {
            if (me) me->startCapture(action, s);
          },
          platform::Ref<platform::Component>(this));
    }
  }
  refreshLabels();
}

void BindingsPanel::onDisable() {
  // A disabled panel gets no update() to release the actions, so they are released here.
  if (capture_ || world().input().actionsHeld()) world().input().holdActions(false);
  capture_.reset();
  pending_.reset();
  if (platform::SceneObject* p = prompt.get()) p->setActive(false);
  // Makes the next update() redraw the cells, as the one that was waiting still reads "press...".
  shownRevision_ = -1;
}

void BindingsPanel::Rebind(const std::string& actionAndSlot) {
  // "Accelerate:2" gives the action "Accelerate" and slot 1. A slot that is no number becomes -1,
  // which startCapture() ignores.
  size_t colon = actionAndSlot.rfind(':');
  if (colon == std::string::npos) {
    platform::logWarning("BindingsPanel: Rebind takes \"action:slot\", not \"{}\"", actionAndSlot);
    return;
  }
  startCapture(actionAndSlot.substr(0, colon), std::atoi(actionAndSlot.c_str() + colon + 1) - 1);
}

void BindingsPanel::startCapture(const std::string& action, int slot) {
  const Bindings& b = world().input().bindings();
  const Bindings::Action* a = b.action(action);
  // An open prompt blocks a new wait, but a running wait does not: choosing another cell moves the
  // wait there and restarts its time limit.
  if (!a || slot < 0 || slot >= Bindings::kSlots || pending_) return;
  if (a->locked[size_t(slot)]) {
    say(fmt::format("{} stays the back key", world().input().keyLabel(b.control(action, slot))));
    return;
  }
  capture_ = Bindings::Slot{action, slot};
  // The next key is the new binding and nothing else: no menu move, no back, no driving.
  world().input().holdActions(true);
  // The key or button that chose the cell (Enter, pad A) is still down this frame.
  captureFrame_ = world().time().frameCount();
  // Unscaled time keeps the limit in real seconds while the game's time scale is changed.
  captureStarted_ = world().time().unscaledTime();
  refreshLabels();
  say(Bindings::isPadSlot(slot) ? "Press a pad button  (Esc cancels)"
                                : "Press a key  (Esc cancels, Delete clears)");
}

void BindingsPanel::update() {
  // The key that ended a wait did its work in that frame: the actions come back in the next.
  if (!capture_ && world().input().actionsHeld() && world().time().frameCount() > endedFrame_)
    world().input().holdActions(false);
  if (world().input().bindings().revision() != shownRevision_) refreshLabels();
  if (pending_ && world().input().getKeyDown("escape")) {
    CancelClicked();
    return;
  }
  if (!capture_) return;
  if (world().time().unscaledTime() - captureStarted_ > kCaptureSeconds) {
    stopCapture("Nothing pressed: unchanged");
    return;
  }
  if (world().time().frameCount() == captureFrame_) return;
  // Escape is tested before the kind of device, so it cancels a wait for a pad control too. Delete
  // clears key cells only; during a pad wait it is skipped like any other key.
  for (const std::string& c : world().input().keysDownThisFrame()) {
    if (c == "escape") {
      stopCapture("Unchanged");
      return;
    }
    int k = platform::input::keyIndex(c);
    bool padSlot = Bindings::isPadSlot(capture_->slot);
    if (c == "delete" && !padSlot) {
      Bindings::Slot s = *capture_;
      world().input().bindings().clear(s.action, s.slot);
      stopCapture("Cleared");
      return;
    }
    if (k < 0 || platform::input::isPadKey(k) != padSlot) continue;  // the other kind of device
    take(c);
    return;
  }
}

void BindingsPanel::take(const std::string& control) {
  Bindings& b = world().input().bindings();
  // A copy, because the conflict branch resets capture_ and still needs the action and slot.
  Bindings::Slot s = *capture_;
  // Refusal comes before the conflict test, so the prompt never offers a swap that refusal() rules
  // out.
  if (std::string why = b.refusal(s.action, s.slot, control); !why.empty()) {
    stopCapture(fmt::format("{}: {}", world().input().keyLabel(control), why));
    return;
  }
  if (auto other = b.conflict(s.action, s.slot, control)) {
    // The wait ends but waiting() stays true through pending_. The next update() releases the held
    // actions, so they work again while the prompt is open.
    capture_.reset();
    endedFrame_ = world().time().frameCount();
    pending_ = Pending{s.action, s.slot, control};
    if (platform::ui::Text* t = promptText.get())
      t->text = fmt::format("{} already does {}.\nSwap them?", world().input().keyLabel(control),
                            lower(other->action));
    if (platform::SceneObject* p = prompt.get()) p->setActive(true);
    refreshLabels();
    say("");
    return;
  }
  b.bind(s.action, s.slot, control);
  stopCapture("");
}

void BindingsPanel::SwapClicked() {
  if (!pending_) return;
  Pending p = *pending_;
  pending_.reset();
  if (platform::SceneObject* o = prompt.get()) o->setActive(false);
  // The exchange itself is left to bind(), the same call take() makes for a free control. The
  // cells follow when update() sees the new revision.
  world().input().bindings().bind(p.action, p.slot, p.control);
  say("Swapped");
}

void BindingsPanel::CancelClicked() {
  pending_.reset();
  // Keeps busy() true for the rest of this frame, so the Escape that closed the prompt does not
  // also close the screen.
  endedFrame_ = world().time().frameCount();
  if (platform::SceneObject* o = prompt.get()) o->setActive(false);
  refreshLabels();
  say("Unchanged");
}

void BindingsPanel::quiet() {
  if (capture_) stopCapture("");
  if (pending_) CancelClicked();
  // Comes last because CancelClicked() writes "Unchanged" to the status line.
  say("");
}

void BindingsPanel::stopCapture(const std::string& message) {
  capture_.reset();
  endedFrame_ = world().time().frameCount();
  refreshLabels();
  say(message);
}

void BindingsPanel::say(const std::string& message) {
  if (platform::ui::Text* t = status.get()) t->text = message;
}

platform::ui::Text* BindingsPanel::cellLabel(const std::string& action, int slot) {
  for (const platform::ObjectRef& ref : rows) {
    platform::SceneObject* row = ref.get();
    if (!row || row->name() != action) continue;
    // The path leads from the row through the cell, as in "Slot1/Label". A missing row or label
    // gives null, and refreshLabels() skips that cell.
    platform::Transform* label = row->transform().find(slotName(slot) + "/Label");
    return label ? label->object().getComponent<platform::ui::Text>() : nullptr;
  }
  return nullptr;
}

void BindingsPanel::refreshLabels() {
  const platform::input::Input& in = world().input();
  shownRevision_ = in.bindings().revision();
  for (const Bindings::Action& a : in.bindings().actions()) {
    for (int s = 0; s < Bindings::kSlots; ++s) {
      platform::ui::Text* t = cellLabel(a.name, s);
      if (!t) continue;
      const std::string& c = in.bindings().control(a.name, s);
      bool waitingHere = capture_ && capture_->action == a.name && capture_->slot == s;
      // The waiting cell shows its request even if a control is still bound there; an empty slot
      // shows "-".
      t->text = waitingHere ? "press..." : c.empty() ? "-" : in.keyLabel(c);
    }
  }
}

LIMO_COMPONENT(BindingsPanel) {
  type.field("rows", &BindingsPanel::rows)
      .field("prompt", &BindingsPanel::prompt)
      .field("promptText", &BindingsPanel::promptText)
      .field("status", &BindingsPanel::status)
      .op("Rebind", &BindingsPanel::Rebind)
      .op("SwapClicked", &BindingsPanel::SwapClicked)
      .op("CancelClicked", &BindingsPanel::CancelClicked);
}

}  // namespace game::menus
