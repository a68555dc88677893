#include "platform/input/Input.h"

namespace platform::input {

void Input::beginFrame(float) {}

}  // namespace platform::input
