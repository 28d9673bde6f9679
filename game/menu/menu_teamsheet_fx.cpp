// This build draws the team sheet's formation lines as line primitives on
// the board, from two screen points each; the back buffer is not locked.
#include "engine-glide/glide.h"
#include "engine/krgdx.h"
#include "game/menu/menu.h"

void DrawSheetLines(const TSheetLine* lines, int32_t count, uint8_t colour) {
  for (int32_t i = 0; i < count; ++i) {
    TScreenPoint from{}, to{};
    SetVertexXY(from, static_cast<float>(lines[i].x0), static_cast<float>(lines[i].y0));
    SetVertexXY(to, static_cast<float>(lines[i].x1), static_cast<float>(lines[i].y1));
    DrawLine(from, to, colour);
  }
}
