/*
 * Applies the shared link check, then logs and remembers an accepted link; a refused one is
 * neither traced nor added to the list.
 */
#include "platform/device/LoggedLinks.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform::device {

bool LoggedLinks::open(const std::string& link) {
  if (!acceptable(link)) {
    logError("link refused: \"{}\"", link);
    return false;
  }
  logInfo("open link: {} (not opened in a run without a window)", link);
  if (world_.tracing()) world_.trace("link", {{"link", link}});
  opened_.push_back(link);
  return true;
}

}  // namespace platform::device
