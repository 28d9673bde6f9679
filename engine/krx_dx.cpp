// The 8-bit display's frame start: the next frame's deadline is taken at the
// vertical blank. It has no textures to send and nothing to wait for before
// drawing.
#include "engine/krx.h"
#include "platform/platform.h"

void SyncFrame() {
  platform::WaitVerticalBlank(platform::BlankEdge::Begin);
  int64_t now;
  ReadTimer(now);
  FrameDeadline = now + TicksPerFrame;
}

void DownloadTextures() {}
void WaitGraphicsIdle() {}
