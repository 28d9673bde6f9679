// Inside the stadium dressing: the few steps of the pitch graphics and the
// score bar that the two game builds do differently, which each build
// defines in its own file (shell_dressing_dx.cpp for the software-drawn
// build), and the ball plot's own source of positions.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/krgdx.h"
#include "game/match/game.h"

// The pitch's markings take the line colour of a pitch type.
void ColourPitchLines(uint8_t colour);

// Where the score bar is drawn: a surface and the row its text is drawn at
// (the text itself lands two rows lower), and the width the screen is given
// while drawing so that text is cut at the edge of the picture (0: the
// screen width is left alone).
struct TScoreBarStrip {
  TSurface* surface;
  int32_t y;
  int32_t clipWidth;
};
// Empties the strip and says where to draw it.
TScoreBarStrip ClearScoreBarStrip();
// Draws one text of the strip from x; its width.
int32_t DrawStripText(const TScoreBarStrip& strip, int32_t x, std::string_view text, uint8_t style);
// The laid-out strip is ready to be shown.
void ScoreBarLaidOut();

// The ball plot from a ball track, read by ring slot 0..499; BuildBallPlot
// reads the replay ring's.
using TBallTrack = TVector3 (*)(int32_t slot);
void BuildBallPlotFrom(TBallTrack track);
