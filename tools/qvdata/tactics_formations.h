// The formations of the game's tactics files: each player's place in a
// neutral shape (the ball on the centre spot) and his line, from which the
// tactics writer builds every zone and set piece and the teamset writer gives
// the players the ratings of their positions.
#pragma once

#include <cstdint>

#include "game/match/tactics.h"

enum class Line : uint8_t { Keeper, Defence, Midfield, Attack };

struct FormationSpot {
  int32_t x, y;  // tactics units: x 0..1728 across, y from the own goal line
  Line line;
};

struct Formation {
  const char* name;  // the file's name without ".tac"
  FormationSpot spots[TacticsPlayers];
  TCloneTable clones;
};

// Players are numbered from the back to the front and, within a line, from
// the left touchline to the right; opposite numbers mirror each other across
// the pitch.
inline constexpr Formation Formations[] = {
    {"442",
     {{864, 60, Line::Keeper},
      {300, 520, Line::Defence}, {680, 430, Line::Defence}, {1048, 430, Line::Defence}, {1428, 520, Line::Defence},
      {282, 1150, Line::Midfield}, {678, 1050, Line::Midfield}, {1050, 1050, Line::Midfield}, {1446, 1150, Line::Midfield},
      {702, 1750, Line::Attack}, {1026, 1750, Line::Attack}},
     {{0, 4, 3, 2, 1, 8, 7, 6, 5, 10, 9}}},
    {"433",
     {{864, 60, Line::Keeper},
      {300, 520, Line::Defence}, {680, 430, Line::Defence}, {1048, 430, Line::Defence}, {1428, 520, Line::Defence},
      {420, 1050, Line::Midfield}, {864, 950, Line::Midfield}, {1308, 1050, Line::Midfield},
      {360, 1750, Line::Attack}, {864, 1850, Line::Attack}, {1368, 1750, Line::Attack}},
     {{0, 4, 3, 2, 1, 7, 6, 5, 10, 9, 8}}},
    {"424",
     {{864, 60, Line::Keeper},
      {300, 520, Line::Defence}, {680, 430, Line::Defence}, {1048, 430, Line::Defence}, {1428, 520, Line::Defence},
      {618, 1000, Line::Midfield}, {1110, 1000, Line::Midfield},
      {300, 1700, Line::Attack}, {680, 1850, Line::Attack}, {1048, 1850, Line::Attack}, {1428, 1700, Line::Attack}},
     {{0, 4, 3, 2, 1, 6, 5, 10, 9, 8, 7}}},
    {"532",
     {{864, 60, Line::Keeper},
      {258, 650, Line::Defence}, {522, 430, Line::Defence}, {864, 380, Line::Defence}, {1206, 430, Line::Defence}, {1470, 650, Line::Defence},
      {480, 1050, Line::Midfield}, {864, 980, Line::Midfield}, {1248, 1050, Line::Midfield},
      {702, 1750, Line::Attack}, {1026, 1750, Line::Attack}},
     {{0, 5, 4, 3, 2, 1, 8, 7, 6, 10, 9}}},
    {"541",
     {{864, 60, Line::Keeper},
      {258, 650, Line::Defence}, {522, 430, Line::Defence}, {864, 380, Line::Defence}, {1206, 430, Line::Defence}, {1470, 650, Line::Defence},
      {300, 1150, Line::Midfield}, {678, 1050, Line::Midfield}, {1050, 1050, Line::Midfield}, {1428, 1150, Line::Midfield},
      {864, 1800, Line::Attack}},
     {{0, 5, 4, 3, 2, 1, 9, 8, 7, 6, 10}}},
    {"352",
     {{864, 60, Line::Keeper},
      {480, 430, Line::Defence}, {864, 380, Line::Defence}, {1248, 430, Line::Defence},
      {240, 1150, Line::Midfield}, {600, 960, Line::Midfield}, {864, 1100, Line::Midfield}, {1128, 960, Line::Midfield}, {1488, 1150, Line::Midfield},
      {702, 1750, Line::Attack}, {1026, 1750, Line::Attack}},
     {{0, 3, 2, 1, 8, 7, 6, 5, 4, 10, 9}}},
    // Formations no team of the default teamset plays, offered on the team
    // sheet.
    {"343",
     {{864, 60, Line::Keeper},
      {480, 430, Line::Defence}, {864, 380, Line::Defence}, {1248, 430, Line::Defence},
      {282, 1100, Line::Midfield}, {678, 1000, Line::Midfield}, {1050, 1000, Line::Midfield}, {1446, 1100, Line::Midfield},
      {360, 1750, Line::Attack}, {864, 1850, Line::Attack}, {1368, 1750, Line::Attack}},
     {{0, 3, 2, 1, 7, 6, 5, 4, 10, 9, 8}}},
    {"361",
     {{864, 60, Line::Keeper},
      {480, 430, Line::Defence}, {864, 380, Line::Defence}, {1248, 430, Line::Defence},
      {222, 1150, Line::Midfield}, {564, 900, Line::Midfield}, {690, 1250, Line::Midfield},
      {1038, 1250, Line::Midfield}, {1164, 900, Line::Midfield}, {1506, 1150, Line::Midfield},
      {864, 1850, Line::Attack}},
     {{0, 3, 2, 1, 9, 8, 7, 6, 5, 4, 10}}},
    {"4141",
     {{864, 60, Line::Keeper},
      {300, 520, Line::Defence}, {680, 430, Line::Defence}, {1048, 430, Line::Defence}, {1428, 520, Line::Defence},
      {864, 800, Line::Midfield},
      {282, 1200, Line::Midfield}, {678, 1150, Line::Midfield}, {1050, 1150, Line::Midfield}, {1446, 1200, Line::Midfield},
      {864, 1850, Line::Attack}},
     {{0, 4, 3, 2, 1, 5, 9, 8, 7, 6, 10}}},
    {"4231",
     {{864, 60, Line::Keeper},
      {300, 520, Line::Defence}, {680, 430, Line::Defence}, {1048, 430, Line::Defence}, {1428, 520, Line::Defence},
      {654, 880, Line::Midfield}, {1074, 880, Line::Midfield},
      {330, 1400, Line::Midfield}, {864, 1250, Line::Midfield}, {1398, 1400, Line::Midfield},
      {864, 1900, Line::Attack}},
     {{0, 4, 3, 2, 1, 6, 5, 9, 8, 7, 10}}},
    {"4312",
     {{864, 60, Line::Keeper},
      {300, 520, Line::Defence}, {680, 430, Line::Defence}, {1048, 430, Line::Defence}, {1428, 520, Line::Defence},
      {450, 1050, Line::Midfield}, {864, 950, Line::Midfield}, {1278, 1050, Line::Midfield},
      {864, 1450, Line::Attack},
      {702, 1800, Line::Attack}, {1026, 1800, Line::Attack}},
     {{0, 4, 3, 2, 1, 7, 6, 5, 8, 10, 9}}},
    {"451",
     {{864, 60, Line::Keeper},
      {300, 520, Line::Defence}, {680, 430, Line::Defence}, {1048, 430, Line::Defence}, {1428, 520, Line::Defence},
      {240, 1150, Line::Midfield}, {600, 1000, Line::Midfield}, {864, 1150, Line::Midfield}, {1128, 1000, Line::Midfield}, {1488, 1150, Line::Midfield},
      {864, 1800, Line::Attack}},
     {{0, 4, 3, 2, 1, 9, 8, 7, 6, 5, 10}}},
};

inline constexpr int32_t FormationCount = sizeof(Formations) / sizeof(Formations[0]);

// The formation of a file name, or null.
const Formation* FindFormation(const char* name);
