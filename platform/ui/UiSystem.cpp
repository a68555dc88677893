#include "platform/ui/UiSystem.h"

namespace platform::ui {

void UiSystem::deliverPointerEvents() { (void)world_; }

}  // namespace platform::ui
