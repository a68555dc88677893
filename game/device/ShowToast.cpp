/*
 * Both requests follow one path: the method records the text in its public field, then posts a
 * closure that later calls the device services. A clipboard copy ends in the same helper as a
 * plain toast, so it is also announced on screen.
 */
#include "game/device/ShowToast.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/ui/Text.h"

namespace game::device {

namespace {

void showToast(platform::device::Services& services, const std::string& who, const std::string& text) {
  platform::logInfo("{}: Running on UI thread", who);
  services.toasts().post(text);
}

}  // namespace

std::string ShowToast::description() const { return object().name() + " (ShowToast)"; }

void ShowToast::showToastOnUiThread(const std::string& text) {
  toastString = text;
  platform::device::Services& services = platform::device::Services::of(world());
  // The posted work carries its own copy: toastString may change before it runs.
  services.runOnUiThread([&services, who = description(), text] { showToast(services, who, text); });
}

void ShowToast::ToAndroidClipBoard(platform::Component* txtField) {
  // The cast gives null for a null argument as well as for a component of another type, so one
  // test covers both, and `input` then keeps its former text.
  auto* field = dynamic_cast<platform::ui::Text*>(txtField);
  if (!field) {
    platform::logWarning("ShowToast.ToAndroidClipBoard: no text field to copy from");
    return;
  }
  input = field->text;
  platform::device::Services& services = platform::device::Services::of(world());
  // The closure captures no `this`: the description is built now, so the work can still run if
  // this component is gone by then.
  services.runOnUiThread([&services, who = description(), text = input] {
    platform::logInfo("{}: Running on UI thread", who);
    services.clipboard().setText(text);
    showToast(services, who, "Copied to clipboard: " + text);
  });
}

LIMO_COMPONENT(ShowToast) {
  type.field("toastString", &ShowToast::toastString)
      .field("input", &ShowToast::input)
      .op("showToastOnUiThread", &ShowToast::showToastOnUiThread)
      .op("ToAndroidClipBoard", &ShowToast::ToAndroidClipBoard);
}

}  // namespace game::device
