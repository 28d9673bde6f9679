// Placeholder: the SDL back end is being written.
#include "platform/backend.h"

namespace platform {
Backend* CreateSdlBackend() { return nullptr; }
}  // namespace platform
