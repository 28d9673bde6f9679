// The X server under SDL: a broken connection to it ends the process at
// once, instead of leaving Xlib to call exit() and the exit handlers to wait
// on the dead connection for ever. Not for game code: use platform.h.
#pragma once

namespace platform {

// Takes over Xlib's handler of a broken connection (process-wide, whichever
// connection breaks). Called once SDL's video runs on X11; again is harmless.
void WatchX11Connection();
// True once the connection broke: nothing may be sent to the display any
// more, not even while the process ends.
bool X11ConnectionLost();

}  // namespace platform
