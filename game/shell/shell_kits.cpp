// Kit colours: the kit patterns painted into the font page's two kit blocks,
// the shirt faces of the outfield players mapped onto them, and the face
// colours of players, goalkeepers and officials.
//
// Every face of a player object is found by its colour role: polygon k of a
// player object is the library model's face PolygonSortList[k] (the model was
// sorted once by the set-up), whose role FaceRoles holds. The kit in play is
// always in a team record's home fields.
#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

const uint8_t FaceRoles[21] = {3, 3, 5, 5, 6, 6, 6, 6, 2, 18, 6, 7, 1, 17, 4, 4, 4, 4, 65, 49, 33};

namespace {

namespace style {
constexpr uint8_t Normal = 0, Stripes = 1, Checks = 2, Quarts = 3, Hoops = 4, Halves = 5, Hoop = 6;
}

// Role values: the low four bits are the colour.
namespace role {
constexpr uint8_t Shirt = 1, Arms = 2, Socks = 3, Shorts = 4, Black = 5, Skin = 6, Hair = 7;
constexpr uint8_t ShirtBack = 17, Sleeve = 18, ShirtSideA = 33, ShirtSideB = 49, ShirtTop = 65;
}  // namespace role

constexpr int32_t KitSlot = 7;  // the font's memory page
constexpr int16_t KeeperJersey = 13;
constexpr int16_t OfficialShorts = 255;

// A kit style byte the game does not know (a teamset may hold any) is worn
// as a plain shirt.
uint8_t WornStyle(const TTeamRecord& team) {
  return team.HomeKitStyle <= style::Hoop ? team.HomeKitStyle : style::Normal;
}

// The kit block of a side: rows 160 to 180 for side 0, 192 to 212 for side 1.
int32_t KitBlockRow(int32_t side) { return 160 + 32 * side; }

uint8_t FaceRole(int32_t k) {
  if (k < 0 || k >= ObjectPolygonLimit) return 0;
  const uint8_t face = PolygonSortList[k].index;
  return face < sizeof FaceRoles ? FaceRoles[face] : 0;
}

uint8_t ColourOf(uint8_t faceRole) { return faceRole & 15; }

TObjectRecord* FiguresObject(TPerson* person) {
  if (person == nullptr || person->object == nullptr || person->object->polygons == nullptr)
    return nullptr;
  return person->object;
}

// Calls paint(polygon, role) for every face of a person's object.
template <typename Paint>
void ForEachFace(TPerson* person, Paint paint) {
  TObjectRecord* object = FiguresObject(person);
  if (object == nullptr) return;
  for (int32_t k = 0; k < object->polygonCount; ++k) paint(object->polygons[k], FaceRole(k));
}

// The colours every kit shares: socks, shorts, boots, skin and hair.
void ColourBody(TPolygonRecord& face, uint8_t faceRole, const TTeamRecord& team, uint8_t skin,
                uint8_t hair) {
  switch (ColourOf(faceRole)) {
    case role::Socks: face.colour = team.HomeSocks; break;
    case role::Shorts: face.colour = team.HomeShorts; break;
    case role::Black: face.colour = 0; break;
    case role::Skin: face.colour = skin; break;
    case role::Hair: face.colour = hair; break;
    default: break;
  }
}

void PaintPattern(int32_t side, const TTeamRecord& team) {
  const int32_t b = KitBlockRow(side);
  const uint8_t shirt = team.HomeShirt, arms = team.HomeArms;
  auto fill = [](int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour) {
    FillImageRect(KitSlot, x, y, w, h, colour);
  };
  switch (WornStyle(team)) {
    case style::Stripes:
      fill(0, b, 21, 21, shirt);
      fill(4, b, 4, 21, arms);
      fill(12, b, 4, 21, arms);
      break;
    case style::Checks:
      for (int32_t j = 0; j < 5; ++j)
        for (int32_t k = 0; k < 5; ++k) fill(5 * j, b + 5 * k, 5, 5, (j + k) % 2 == 0 ? arms : shirt);
      break;
    case style::Quarts:
      fill(0, b, 10, 10, shirt);
      fill(10, b, 10, 10, arms);
      fill(10, b + 10, 11, 11, shirt);
      fill(0, b + 10, 11, 11, arms);
      break;
    case style::Hoops:
      fill(0, b, 21, 21, shirt);
      fill(0, b + 4, 21, 4, arms);
      fill(0, b + 12, 21, 4, arms);
      break;
    case style::Halves:
      fill(0, b, 10, 21, shirt);
      fill(10, b, 11, 21, arms);
      break;
    case style::Hoop:
      fill(0, b, 21, 21, arms);
      fill(0, b + 7, 21, 6, shirt);
      break;
    default:
      break;
  }
}

void MapOnto(TPolygonRecord& face, int32_t u0, int32_t v0, int32_t u1, int32_t v1, int32_t u2,
             int32_t v2, int32_t u3, int32_t v3) {
  face.type = 5;
  face.colour = KitSlot;
  face.texels[0] = PackTexel(u0, v0);
  face.texels[1] = PackTexel(u1, v1);
  face.texels[2] = PackTexel(u2, v2);
  face.texels[3] = PackTexel(u3, v3);
}

// A plain shirt is drawn flat, in the colour the player's colouring gives it.
void FlattenShirt(TPerson* person) {
  ForEachFace(person, [](TPolygonRecord& face, uint8_t faceRole) {
    if (faceRole == role::Shirt || faceRole == role::ShirtBack || faceRole == role::ShirtTop)
      face.type = 1;
  });
}

// A patterned shirt wears its side's kit block: front and back (mirrored),
// the top in the block's first rows; the shirt's sides in the arms colour.
void MapShirt(TPerson* person, int32_t b, uint8_t arms) {
  ForEachFace(person, [b, arms](TPolygonRecord& face, uint8_t faceRole) {
    switch (faceRole) {
      case role::Shirt: MapOnto(face, 0, b, 20, b, 20, b + 19, 0, b + 19); break;
      case role::ShirtBack: MapOnto(face, 0, b, 0, b + 19, 20, b + 19, 20, b); break;
      case role::ShirtTop: MapOnto(face, 0, b, 20, b, 20, b + 6, 0, b + 6); break;
      case role::ShirtSideA:
      case role::ShirtSideB: face.colour = arms; break;
      default: break;
    }
  });
}

}  // namespace

void PaintKitTextures() {
  for (int32_t side = 0; side < 2; ++side) {
    const TTeamRecord& team = MatchTeams[side];
    const bool plain = WornStyle(team) == style::Normal;
    if (!plain) PaintPattern(side, team);
    for (int32_t i = 1; i < PlayersPerSide; ++i) {
      TPerson* player = SidePlayers[side][i];
      if (plain)
        FlattenShirt(player);
      else
        MapShirt(player, KitBlockRow(side), team.HomeArms);
    }
  }
  // Light from one side across both blocks.
  ShadeImageColumns(KitSlot);
}

void ColourPlayerObject(TPerson* person, const TTeamRecord& team, const TPlayerRecord& player) {
  const uint8_t worn = WornStyle(team);
  ForEachFace(person, [&](TPolygonRecord& face, uint8_t faceRole) {
    ColourBody(face, faceRole, team, player.Skin, player.Hair);
    switch (worn) {
      case style::Normal:
        if (ColourOf(faceRole) == role::Shirt) face.colour = team.HomeShirt;
        if (ColourOf(faceRole) == role::Arms) face.colour = team.HomeArms;
        break;
      case style::Stripes:
      case style::Hoops:
      case style::Hoop:
        if (ColourOf(faceRole) == role::Arms || faceRole == role::ShirtSideA ||
            faceRole == role::ShirtSideB)
          face.colour = team.HomeArms;
        break;
      default:
        // The kits split down the middle: one arm and one side of the
        // shirt in the shirt colour, the others in the arms colour.
        if (faceRole == role::Arms || faceRole == role::ShirtSideA) face.colour = team.HomeShirt;
        if (faceRole == role::Sleeve || faceRole == role::ShirtSideB) face.colour = team.HomeArms;
        break;
    }
  });
}

void ColourKeeperObject(TPerson* person, const TTeamRecord& team, const TPlayerRecord& player) {
  ForEachFace(person, [&](TPolygonRecord& face, uint8_t faceRole) {
    const uint8_t colour = ColourOf(faceRole);
    if (colour == role::Shirt || colour == role::Arms)
      face.colour = KeeperJersey;
    else
      ColourBody(face, faceRole, team, player.Skin, player.Hair);
  });
}

void ColourOfficialObject(TPerson* person) {
  ForEachFace(person, [](TPolygonRecord& face, uint8_t faceRole) {
    switch (ColourOf(faceRole)) {
      case role::Shirt:
      case role::Arms:
      case role::Socks:
      case role::Black: face.colour = 0; break;
      case role::Shorts: face.colour = OfficialShorts; break;
      case role::Skin: face.colour = MatchReferee.Skin; break;
      case role::Hair: face.colour = MatchReferee.Hair; break;
      default: break;
    }
  });
}
