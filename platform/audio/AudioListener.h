#pragma once
// Marks the object whose ears the player hears through (the main camera). The global pause
// of everything heard is Audio::setPaused; this component only says where the ears are.

#include "platform/core/Component.h"

namespace platform::audio {

class AudioListener : public Component {};

}  // namespace platform::audio
