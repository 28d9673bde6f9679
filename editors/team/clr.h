// Unit clr: the team editor's colours. Every colour of a team is an index
// into the game palette; the panels of the main window show them through
// PanelColours, the swatch window Tcolorfrm offers sixteen of them, and the
// kit previews recolour a small sprite per kit style.
//
// The palette and the sprites come from the game's bitmaps through the
// engine's loaders, started without a display (namespace displayless).
#pragma once

#include <QColor>
#include <QDialog>
#include <QImage>
#include <cstdint>
#include <string>

#include "engine/krgdx.h"

// Entry i: the screen colour of GamePalette[i].
extern QColor PanelColours[256];
void BuildPanelColours();

inline constexpr int SwatchCount = 16;
// Offered for the kit panels and for the hair and skin panels.
extern const uint8_t KitSwatches[SwatchCount];
extern const uint8_t HairSkinSwatches[SwatchCount];
// The swatches the window shows, the palette index passed in and chosen,
// and the cell of that index (-1 when it is not among the swatches).
extern uint8_t Swatches[SwatchCount];
extern int32_t ChosenColour;
extern int32_t ChosenCell;

// The kit sprites: image slots 0..6, one per kit style, 8-bit memory
// bitmaps of 36 x 32 with rows bottom-up. Their pixels use palette positions
// as roles; any other pixel shows its game palette colour.
inline constexpr int32_t KitSpriteWidth = 36;
inline constexpr int32_t KitSpriteHeight = 32;
inline constexpr uint8_t SpriteBackground = 2;
inline constexpr uint8_t SpriteShorts = 9;
inline constexpr uint8_t SpriteSocks = 11;
inline constexpr uint8_t SpriteArms = 12;
inline constexpr uint8_t SpriteShirt = 15;
// The pixels of a kit style's sprite, or null when its slot holds no
// picture of the sprite's size (a missing or odd file).
const uint8_t* KitSprite(int32_t style);

// Draws an 8-bit bitmap, its size and colours given by the header, onto a
// 32-bit picture at (X, Y); a positive height means rows bottom-up. What
// falls outside the picture is left out.
void DrawSprite(QImage& Device, int32_t X, int32_t Y, const TDibHeader& Header, const uint8_t* Pixels);

// The engine's start-up, shut-down and loaders for a program without a
// display. A file that is missing or damaged is not reported.
namespace displayless {
// The arena, the tables and a frame buffer of Width x Height bytes from the
// bottom of the arena; false only when the arena cannot be had.
bool InitGraphics(int32_t Width, int32_t Height);
void ShutdownGraphics();
// The next image slot becomes a memory bitmap of the file; every load puts
// the file's colours into DibHeader.
void LoadImageMemory(const std::string& Name);
// WorkingPalette := the bitmap's colours.
bool CreatePaletteFromBitmap(const std::string& Name);
}  // namespace displayless

// The colours' part of the main window's start-up: the engine, the seven
// kit sprites from "..\gfx\shirtN.bmp", the game palette from
// "..\gfx\crwd.bmp" into GamePalette and DibHeader, and PanelColours.
void StartColours();

// The swatch window: 16 swatches as 8 columns by 2 rows of 64-pixel cells;
// a click picks one and closes, Esc closes without a pick.
class Tcolorfrm : public QDialog {
  Q_OBJECT

 public:
  explicit Tcolorfrm(QWidget* parent = nullptr);

  void FormPaint(QPainter& canvas);
  void FormMouseDown(int32_t X, int32_t Y);
  void FormKeyDown(int key);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

extern Tcolorfrm* colorfrm;
