// This build draws the team sheet's formation lines straight into the back
// buffer, so it is locked around them; nothing fills it meanwhile.
#include "engine/krgdx.h"
#include "game/menu/menu.h"

void DrawSheetLines(const TSheetLine* lines, int32_t count, uint8_t colour) {
  LockImage(-1);
  for (int32_t i = 0; i < count; ++i)
    DrawLine(lines[i].x0, lines[i].y0, lines[i].x1, lines[i].y1, colour);
  UnlockImage(-1);
}
