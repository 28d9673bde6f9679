// The demo replays in "Replays": three short scripted attacks, each ending
// in a goal, between clubs of the default teamset on three pitch types. The
// attract background plays them behind the menus from the first start.
//
// A replay image keeps each person's movement as the change of his world
// position since the previous frame, one signed byte per axis; every step
// written here is kept inside a byte, and the key frame is the first
// frame's place, so the persons play back exactly where they were scripted.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/krgdx.h"
#include "game/match/game.h"
#include "tools/qvdata/teams.h"
#include "tools/qvdata/writers.h"

namespace {

constexpr int32_t Frames = 360;
constexpr int32_t ShotFrame = 240;
constexpr int32_t FlightFrames = 34;
constexpr int32_t DiveFrame = 248;
constexpr int32_t CentreX = 16896;
constexpr int32_t TopLine = 3072, BottomLine = 47104;  // the goal lines, world units
constexpr int32_t LeftLine = 3072, RightLine = 30720;   // the touch lines
constexpr int32_t RunPoseFirst = 1, RunPoses = 42, StandPose = 34, KeeperStandPose = 12;
constexpr int32_t LowSaveFirst = 71, LowSaveLast = 84;
constexpr uint16_t KickSound = 3 * 32 + 26, NetSound = 4 * 32 + 12;

struct Demo {
  const char* name;
  int32_t home, away;  // clubs of the default teamset
  int32_t pitchType;
  int32_t attackers;   // the side that scores
  int32_t startX, shotX, goalX;
  uint8_t goals[2];    // the score the replay shows
};

constexpr Demo Demos[] = {
    {"Demo 1", 0, 1, 1, 0, 11000, 14200, 17600, {1, 0}},
    {"Demo 2", 2, 3, 3, 1, 23500, 19000, 15900, {0, 1}},
    {"Demo 3", 4, 5, 5, 0, 26000, 21000, 17900, {2, 1}},
};

struct Place {
  int32_t x, y, z;
};

// One person's scripted path: a place for every frame.
using Path = std::vector<Place>;

int32_t Toward(int32_t from, int32_t to, int32_t step) {
  if (to > from) return std::min(from + step, to);
  return std::max(from - step, to);
}

// The direction of a step: UP toward smaller y, RIGHT toward larger x.
TDirection StepDirection(int32_t dx, int32_t dy) {
  const int32_t sx = dx > 2 ? 1 : dx < -2 ? -1 : 0;
  const int32_t sy = dy > 2 ? 1 : dy < -2 ? -1 : 0;
  static constexpr TDirection table[3][3] = {
      {dir::UpLeft, dir::Left, dir::DownLeft},
      {dir::Up, dir::None, dir::Down},
      {dir::UpRight, dir::Right, dir::DownRight}};
  return table[sx + 1][sy + 1];
}

struct Script {
  const Demo& demo;
  int32_t sign;       // +1 when the attack runs toward larger y
  int32_t goalLine;   // the line the attackers shoot over
  Path ball;
  Path persons[OnPitchPersons];
};

// The ball: dribbled a stride ahead of the striker, struck, then still in
// the net.
void ScriptBall(Script& s, const Path& striker) {
  const Place shotFrom = striker[ShotFrame];
  const Place inNet{s.demo.goalX, s.goalLine + s.sign * 320, 0};
  for (int32_t f = 0; f < Frames; ++f) {
    if (f < ShotFrame) {
      const Place p = striker[f];
      s.ball[f] = {p.x + 10, p.y + s.sign * 36, (f % 24 < 12 ? f % 12 : 12 - f % 12) * 3};
    } else if (f < ShotFrame + FlightFrames) {
      const int32_t t = f - ShotFrame;
      const int32_t arc = 4 * 150 * t * (FlightFrames - t) / (FlightFrames * FlightFrames);
      s.ball[f] = {shotFrom.x + (inNet.x - shotFrom.x) * t / FlightFrames,
                   shotFrom.y + (inNet.y - shotFrom.y) * t / FlightFrames, arc};
    } else {
      s.ball[f] = inNet;
    }
  }
}

// The striker runs in with the ball, shoots, and runs off to the corner.
Path StrikerPath(const Script& s) {
  Path path(Frames);
  Place p{s.demo.startX, s.goalLine - s.sign * 9400, 0};
  const Place shot{s.demo.shotX, s.goalLine - s.sign * 2700, 0};
  const Place corner{s.demo.startX < CentreX ? LeftLine + 900 : RightLine - 900,
                     s.goalLine - s.sign * 600, 0};
  for (int32_t f = 0; f < Frames; ++f) {
    const Place to = f < ShotFrame ? shot : corner;
    const int32_t step = f < ShotFrame ? 28 : 34;
    if (f >= ShotFrame - 2 && f < ShotFrame + 10) {
      // The strike: a short stop.
    } else {
      p.x = Toward(p.x, to.x, step * 2 / 5);
      p.y = Toward(p.y, to.y, step);
    }
    path[f] = p;
  }
  return path;
}

// Every other player follows the play at his own pace from his place in the
// shape: defenders close in on the ball, attackers run up in support.
Path FollowerPath(const Script& s, int32_t side, int32_t slot, const Path& ball) {
  Path path(Frames);
  const bool attacking = side == s.demo.attackers;
  const int32_t line = slot < 5 ? 0 : slot < 9 ? 1 : 2;
  const int32_t across = LeftLine + 2600 + (slot * 2750) % (RightLine - LeftLine - 5200);
  Place p{across, 0, 0};
  if (attacking)
    p.y = s.goalLine - s.sign * (15500 - 3600 * line);
  else
    p.y = s.goalLine - s.sign * (1800 + 2400 * line);
  const int32_t pace = attacking ? 14 + slot % 4 : 10 + slot % 5;
  for (int32_t f = 0; f < Frames; ++f) {
    const Place b = ball[std::min(f, ShotFrame)];
    Place to = p;
    if (attacking) {
      to = {std::clamp(across + (b.x - across) / 3, LeftLine + 600, RightLine - 600),
            b.y - s.sign * (3000 + 1200 * (2 - line)), 0};
    } else {
      to = {b.x + (across - b.x) / (line + 2), b.y + s.sign * (700 + 900 * line), 0};
    }
    p.x = Toward(p.x, to.x, pace * 2 / 3);
    p.y = Toward(p.y, to.y, pace);
    path[f] = p;
  }
  return path;
}

// The keeper keeps to his line in line with the ball and dives the wrong
// way as the shot comes.
Path KeeperPath(const Script& s, const Path& ball) {
  Path path(Frames);
  Place p{CentreX, s.goalLine - s.sign * 220, 0};
  const int32_t diveStep = s.demo.goalX > CentreX ? -34 : 34;
  for (int32_t f = 0; f < Frames; ++f) {
    if (f < DiveFrame) {
      p.x = Toward(p.x, CentreX + (ball[f].x - CentreX) / 4, 8);
    } else if (f < DiveFrame + LowSaveLast - LowSaveFirst) {
      p.x += diveStep;
    }
    path[f] = p;
  }
  return path;
}

// The officials: the referee behind the play, a linesman on each touch line
// level with the ball.
Path OfficialPath(const Script& s, int32_t official, const Path& ball) {
  Path path(Frames);
  Place p{official == 0 ? CentreX - 3000 : official == 1 ? LeftLine - 500 : RightLine + 500,
          ball[0].y - s.sign * 3000, 0};
  for (int32_t f = 0; f < Frames; ++f) {
    const Place b = ball[f];
    if (official == 0) {
      p.x = Toward(p.x, b.x - 2600, 12);
      p.y = Toward(p.y, b.y - s.sign * 3200, 18);
    } else {
      p.y = Toward(p.y, std::clamp(b.y, TopLine + 4000, BottomLine - 4000), 20);
    }
    path[f] = p;
  }
  return path;
}

uint8_t PoseFor(int32_t k, int32_t f, int32_t dx, int32_t dy, bool diving) {
  if (diving) return static_cast<uint8_t>(std::min(LowSaveFirst + (f - DiveFrame), LowSaveLast));
  if (dx == 0 && dy == 0) return static_cast<uint8_t>(k % 11 == 0 && k < 22 ? KeeperStandPose : StandPose);
  const int32_t stride = std::max(std::abs(dx), std::abs(dy)) > 20 ? 2 : 1;
  return static_cast<uint8_t>(RunPoseFirst + (f * stride + 5 * k) % RunPoses);
}

// The crowd: a steady murmur, the cheer rising with the goal and falling
// slowly after it.
void FillCrowd(TReplayImage& image) {
  int32_t cheer = -4096;
  for (int32_t f = 0; f < Frames; ++f) {
    const int32_t target = f >= ShotFrame + FlightFrames ? 0 : f >= ShotFrame ? -2000 : -3800;
    cheer = target > cheer ? (3 * cheer + target) / 4 : (99 * cheer + target) / 100;
    image.murmur[f] = static_cast<int16_t>(f >= ShotFrame + FlightFrames ? -400 : -1500);
    image.cheer[f] = static_cast<int16_t>(cheer);
  }
}

void FillImage(TReplayImage& image, const Script& s) {
  image = TReplayImage{};
  image.teams[0] = DefaultTeam(s.demo.home);
  image.teams[1] = DefaultTeam(s.demo.away);
  image.pitchType = s.demo.pitchType;
  image.ringStart = 0;
  image.frameCount = Frames;
  image.goals[0] = s.demo.goals[0];
  image.goals[1] = s.demo.goals[1];
  const int32_t keeper = (1 - s.demo.attackers) * PlayersPerSide;
  for (int32_t k = 0; k < OnPitchPersons; ++k) {
    const Path& path = s.persons[k];
    image.keyFrame[k][0] = static_cast<uint16_t>(path[0].x);
    image.keyFrame[k][1] = static_cast<uint16_t>(path[0].y);
    image.keyFrame[k][2] = 0;
    TPersonTrack& t = image.tracks[k];
    TDirection facing = s.sign > 0 ? dir::Down : dir::Up;
    for (int32_t f = 0; f < Frames; ++f) {
      const Place before = f == 0 ? path[0] : path[f - 1];
      const int32_t dx = path[f].x - before.x, dy = path[f].y - before.y;
      const TDirection d = StepDirection(dx, dy);
      if (d != dir::None) facing = d;
      t.direction[f] = facing;
      t.pose[f] = PoseFor(k, f, dx, dy, k == keeper && f >= DiveFrame);
      t.dx[f] = static_cast<int8_t>(dx);
      t.dy[f] = static_cast<int8_t>(dy);
      t.dz[f] = 0;
    }
  }
  for (int32_t f = 0; f <= Frames && f < ReplayTrackLength; ++f) image.soundTrack[f] = NoSoundEvent;
  for (int32_t f = Frames; f < ReplayTrackLength; ++f) {
    for (TPersonTrack& t : image.tracks) t.pose[f] = 0;
  }
  image.soundTrack[ShotFrame] = KickSound;
  image.soundTrack[ShotFrame + FlightFrames] = NetSound;
  for (int32_t f = 0; f < Frames; ++f) {
    image.ballX[f] = static_cast<uint16_t>(s.ball[f].x);
    image.ballY[f] = static_cast<uint16_t>(s.ball[f].y);
    image.ballZ[f] = static_cast<uint16_t>(s.ball[f].z);
  }
  FillCrowd(image);
}

void BuildScript(Script& s) {
  s.ball.assign(Frames, Place{});
  const Path striker = StrikerPath(s);
  ScriptBall(s, striker);
  for (int32_t side = 0; side < 2; ++side) {
    for (int32_t slot = 0; slot < PlayersPerSide; ++slot) {
      Path& path = s.persons[side * PlayersPerSide + slot];
      const bool scorer = side == s.demo.attackers && slot == 9;
      if (scorer)
        path = striker;
      else if (slot == 0 && side != s.demo.attackers)
        path = KeeperPath(s, s.ball);
      else if (slot == 0)
        continue;  // the far keeper, below
      else
        path = FollowerPath(s, side, slot, s.ball);
    }
  }
  // The far keeper stands on his own line.
  Path& far = s.persons[s.demo.attackers * PlayersPerSide];
  const int32_t ownLine = s.sign > 0 ? TopLine + 300 : BottomLine - 300;
  far = Path(Frames, Place{CentreX, ownLine, 0});
  for (int32_t j = 0; j < 3; ++j) s.persons[2 * PlayersPerSide + j] = OfficialPath(s, j, s.ball);
}

// Every step of every person fits the byte its track keeps.
bool StepsFit(const Script& s) {
  for (const Path& path : s.persons)
    for (int32_t f = 1; f < Frames; ++f)
      if (std::abs(path[f].x - path[f - 1].x) > 127 || std::abs(path[f].y - path[f - 1].y) > 127)
        return false;
  return true;
}

bool WriteDemoReplays(const std::string& folder) {
  for (const Demo& demo : Demos) {
    Script s{demo, demo.attackers == 0 ? 1 : -1, demo.attackers == 0 ? BottomLine : TopLine, {}, {}};
    BuildScript(s);
    if (!StepsFit(s)) return false;
    static TReplayImage image;
    FillImage(image, s);
    std::vector<uint8_t> bytes(sizeof image + PackSlack);
    std::memcpy(bytes.data(), &image, sizeof image);
    const int32_t packed = PackRle(bytes.data(), static_cast<int32_t>(sizeof image));
    if (packed < 0) return false;
    bytes.resize(static_cast<size_t>(packed));
    if (!WriteGameFile(folder, std::string("Replays/") + demo.name + ".qvr", bytes)) return false;
  }
  return true;
}

const DataWriter demoReplays("replays", WriteDemoReplays);

}  // namespace
