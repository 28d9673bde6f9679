// The software-drawn build's steps of the stadium dressing: the pitch's
// markings take the line colour, and the score bar is a strip of the font
// surface.
#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell_dressing.h"

namespace {

constexpr int32_t PitchMarkingObjects = 4;  // the pitch, the centre circle, the two arcs
constexpr int32_t FontSlot = 1;
constexpr int32_t StripTop = 144, StripHeight = 16, StripWidth = 256;
constexpr int32_t StripTextRow = 142;  // text lands two rows lower

}  // namespace

void ColourPitchLines(uint8_t colour) {
  for (int32_t i = 0; i < PitchMarkingObjects; ++i) {
    const int32_t index = PitchObjectIndex + i;
    if (index < 0 || index >= SceneObjectCount || index >= SceneObjectLimit) continue;
    TObjectRecord& object = SceneObjects[index];
    if (object.polygons == nullptr) continue;
    for (int32_t k = 0; k < object.polygonCount; ++k) object.polygons[k].colour = colour;
  }
}

TScoreBarStrip ClearScoreBarStrip() {
  const bool loaded = FontSlot < ImageBank.count;
  TSurface* font = loaded ? ImageBank.surfaces[FontSlot] : nullptr;
  FillSurfaceRect(font, 0, StripTop, StripWidth, StripHeight, 0);
  return {font, StripTextRow, loaded ? ImageBank.sizes[FontSlot].width : 0};
}

int32_t DrawStripText(const TScoreBarStrip& strip, int32_t x, std::string_view text, uint8_t style) {
  return DrawTextOnSurface(strip.surface, x, strip.y, text, style);
}

void ScoreBarLaidOut() {}
