/*
 * Carries out a scenario's requests on widgets through the user interface of the object's own
 * world. The interface explains a refusal only in the log, so click() and centre() capture the log
 * around the call and pass its latest warning back in `why`. On success `why` is left untouched.
 */
#include "platform/headless/WidgetAccess.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform::headless {

namespace {

// The user interface says why it refused in a warning; the step repeats that reason.
std::string lastWarning(const LogCapture& capture, std::string fallback) {
  // Searching from the end finds the newest warning, the one closest to the failure.
  for (auto it = capture.lines().rbegin(); it != capture.lines().rend(); ++it)
    if (it->level == LogLevel::Warning) return it->text;
  return fallback;
}

}  // namespace

bool WidgetAccess::click(SceneObject& object, std::string& why) {
  LogCapture capture;
  if (object.world().ui().click(object)) return true;
  why = lastWarning(capture, fmt::format("click on \"{}\" did not reach it", object.path()));
  return false;
}

std::optional<Vec2> WidgetAccess::centre(SceneObject& object, std::string& why) {
  LogCapture capture;
  ui::Rect r = object.world().ui().screenRect(object);
  // screenRect() returns a rectangle in either case, so a captured warning is what marks the
  // failure.
  if (capture.contains(LogLevel::Warning, "")) {
    why = lastWarning(capture, "");
    return std::nullopt;
  }
  return r.center();
}

std::optional<std::string> WidgetAccess::text(const SceneObject& object, std::string& why) {
  if (const auto* t = object.getComponent<ui::Text>()) return t->text;
  why = fmt::format("\"{}\" has no Text component", object.path());
  return std::nullopt;
}

}  // namespace platform::headless
