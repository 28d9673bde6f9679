// The scanner: the small radar map of the pitch in the top left corner, with
// both sides' players and the blinking ball, written into the locked back
// buffer.
#include "engine/krgdx.h"
#include "engine/krx.h"

namespace {

// Scene instances of the match: the first side's players, the second's, and
// the ball.
constexpr int32_t FirstSidePlayers = 14, SecondSidePlayers = 25, PlayersPerSide = 11;
constexpr int32_t BallInstance = 39;
constexpr uint8_t LineColour = 1;

// Every pixel is kept to the buffer: a ball at the pitch's edge would put
// its cross and shadow beyond it.
void Plot(int32_t x, int32_t y, uint8_t colour) {
  if (DrawBuffer == nullptr || x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return;
  DrawBuffer[static_cast<std::ptrdiff_t>(y) * DrawPitch + x] = colour;
}

void PlotInstance(int32_t instance, uint32_t colour, bool ball) {
  const int32_t x = SceneObjects[instance].x >> 8;  // one scanner pixel per 256 world units
  const int32_t y = SceneObjects[instance].y >> 8;
  if (ball)
    ScannerBallDot(x, y, colour);
  else
    ScannerPlayerDot(x, y, colour);
}

}  // namespace

void ScannerHLine(int32_t x, int32_t y, int32_t length) {
  for (int32_t i = 0; i < length; ++i) Plot(x + i, y, LineColour);
}

void ScannerVLine(int32_t x, int32_t y, int32_t count) {
  for (int32_t i = 0; i <= count; ++i) Plot(x, y + i, LineColour);
}

void ScannerPlayerDot(int32_t x, int32_t y, uint32_t colour) {
  const uint8_t low = static_cast<uint8_t>(colour), high = static_cast<uint8_t>(colour >> 8);
  Plot(x, y, low);
  Plot(x + 1, y, high);
  Plot(x, y + 1, low);
  Plot(x + 1, y + 1, high);
  Plot(x + 2, y + 1, 0);
  Plot(x + 1, y + 2, 0);
  Plot(x + 2, y + 2, 0);
}

void ScannerBallDot(int32_t x, int32_t y, uint32_t value) {
  const uint8_t colour = static_cast<uint8_t>(value);
  Plot(x, y - 1, colour);
  Plot(x - 1, y, colour);
  Plot(x, y, colour);
  Plot(x + 1, y, colour);
  Plot(x, y + 1, colour);
  Plot(x + 1, y + 1, 0);
  Plot(x + 2, y + 1, 0);
  Plot(x + 1, y + 2, 0);
}

void DrawScanner() {
  // The pitch: outline and halfway line, then both penalty areas.
  ScannerHLine(12, 12, 108);
  ScannerHLine(12, 98, 108);
  ScannerHLine(12, 184, 108);
  ScannerVLine(12, 12, 172);
  ScannerVLine(120, 12, 172);
  ScannerHLine(33, 39, 66);
  ScannerVLine(33, 12, 27);
  ScannerVLine(99, 12, 27);
  ScannerHLine(33, 157, 66);
  ScannerVLine(33, 157, 27);
  ScannerVLine(99, 157, 27);

  for (int32_t i = 0; i < PlayersPerSide; ++i) PlotInstance(FirstSidePlayers + i, ScannerTeamColour[0], false);
  for (int32_t i = 0; i < PlayersPerSide; ++i) PlotInstance(SecondSidePlayers + i, ScannerTeamColour[1], false);
  // The ball blinks every two frames.
  PlotInstance(BallInstance, (FrameCounter & 2) == 0 ? 0xFFFFu : 0u, true);
}
