#include "platform/tween/TweenEngine.h"

namespace platform::tween {

void TweenEngine::advance(float) { (void)world_; }

}  // namespace platform::tween
