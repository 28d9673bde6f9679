// The player figure and its twelve poses. Every pose has the same 30 points
// and the same 21 faces, in the order of the kit colouring's face roles:
//   0, 1 shins (socks)       2, 3 boots           4 .. 7 knees and forearms
//   8, 9 upper arms          10 head              11 hair
//   12 shirt front           13 shirt back        14 .. 17 shorts and thighs
//   18 shoulders (top)       19, 20 shirt sides
// Points 8 and 9 are the hands, 12 and 13 the shoulders. The figure faces
// -y; its +x side carries points 8 and 12 and the faces the colouring treats
// as the first side of a kit (8 and 20).
//
// Poses are made from a skeleton: a pelvis that can stand, lean and tilt,
// with two legs and two arms of two bones each and a head.
#include <algorithm>
#include <cmath>

#include "tools/qvdata/objects.h"

const char* const PlayerPoseFiles[12] = {"ply",          "plyhr",         "plyfr",     "plyhrr",
                                         "plyfrr",       "plyslide",      "plygoallyhigh",
                                         "plygoallylow", "plygoally",     "plydive",
                                         "plythrowback", "plythrowforw"};

namespace {

constexpr double Pi = 3.14159265358979323846;
double Deg(double degrees) { return degrees * Pi / 180.0; }

struct Vec {
  double x, y, z;
  Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec operator*(double k) const { return {x * k, y * k, z * k}; }
};

// Turns about the body's cross axis (a > 0 leans the top forward, toward
// -y) and about its long axis (b > 0 tilts the top toward +x).
Vec Lean(const Vec& v, double a) {
  return {v.x, v.y * std::cos(a) - v.z * std::sin(a), v.y * std::sin(a) + v.z * std::cos(a)};
}
Vec Tilt(const Vec& v, double b) {
  return {v.x * std::cos(b) + v.z * std::sin(b), v.y, -v.x * std::sin(b) + v.z * std::cos(b)};
}
Vec Turn(const Vec& v, double c) {  // about the vertical
  return {v.x * std::cos(c) - v.y * std::sin(c), v.x * std::sin(c) + v.y * std::cos(c), v.z};
}

// A limb's bone: hanging straight down, swung forward by swing degrees and
// out to its own side by spread degrees.
Vec Bone(double length, double swing, double spread, int side) {
  Vec d = {0, 0, -length};
  d = Lean(d, Deg(swing));
  d = Tilt(d, -side * Deg(spread));
  return d;
}

struct Limb {
  double swing = 0, spread = 0, bend = 0;  // degrees; bend of the knee or elbow
};

struct Pose {
  Vec pelvis = {0, 0, -230};  // in the object, whose origin is 620 above the feet
  double lean = 0, tilt = 0, turn = 0;  // degrees, of the whole figure about the pelvis
  double chest = 0;                     // extra forward lean of the upper body
  Limb leg[2], arm[2];                  // [0] the +x side, [1] the -x side
  double head = 0;                      // the head's nod forward
  bool grounded = true;                 // moved up or down to stand on the ground
};

// Body dimensions (world units, about 410 to the metre).
constexpr double HipHalf = 55, Thigh = 185, Shin = 175, Hem = 70;
constexpr double UpperArm = 135, ForeArm = 130, ShoulderHalf = 84, ShoulderUp = 200;
constexpr double WaistUp = 55, ChestUp = 210, TorsoHalf = 92, TorsoDepth = 45;
constexpr double ShortsDown = 60, ShortsDepth = 50, ShortsHalf = 88;

Model Figure(const Pose& p) {
  Vec pts[30];
  auto body = [&p](const Vec& v) {  // a body-frame point into the object
    Vec w = Tilt(Lean(v, Deg(p.lean)), Deg(p.tilt));
    return Turn(w, Deg(p.turn)) + p.pelvis;
  };
  auto chest = [&p, &body](const Vec& v) {  // the upper body bends at the waist
    const Vec waist = {0, 0, WaistUp};
    Vec r = {v.x, v.y, v.z - waist.z};
    r = Lean(r, Deg(p.chest));
    return body(r + waist);
  };
  for (int s = 0; s < 2; ++s) {
    const int side = s == 0 ? 1 : -1;
    const Limb& leg = p.leg[s];
    const Vec hip = {side * HipHalf, 0, 0};
    const Vec thigh = Bone(Thigh, leg.swing, leg.spread, side);
    const Vec shin = Bone(Shin, leg.swing - leg.bend, leg.spread, side);
    const Vec knee = hip + thigh;
    const Vec ankle = knee + shin;
    const Vec foot = Lean(Vec{0, -62, -22}, Deg(std::max(0.0, -(leg.swing - leg.bend) - 25) * 0.8));
    pts[0 + s] = body(hip);
    pts[2 + s] = body(knee);
    pts[4 + s] = body(ankle);
    pts[6 + s] = body(ankle + foot);
    pts[14 + s] = body(hip + thigh * (Hem / Thigh));
    const Limb& arm = p.arm[s];
    const Vec shoulder = {side * ShoulderHalf, 0, ShoulderUp};
    const Vec upper = Bone(UpperArm, arm.swing, arm.spread, side);
    const Vec lower = Bone(ForeArm, arm.swing + arm.bend, arm.spread, side);
    pts[12 + s] = chest(shoulder);
    pts[10 + s] = chest(shoulder + upper);
    pts[8 + s] = chest(shoulder + upper + lower);
  }
  const Vec neck = {0, 0, ChestUp + 20};
  pts[16] = chest(neck + Lean(Vec{0, 0, 70}, Deg(p.head)));
  pts[17] = chest(neck + Lean(Vec{0, 14, 88}, Deg(p.head)));
  // The shirt: a box from the waist to the chest, corners front (-y) and
  // back (+y) on the +x and -x sides.
  const double sx[2] = {TorsoHalf, -TorsoHalf};
  for (int s = 0; s < 2; ++s) {
    pts[18 + s] = chest({sx[s], -TorsoDepth, ChestUp});
    pts[20 + s] = chest({sx[s], TorsoDepth, ChestUp});
    pts[22 + s] = chest({sx[s], -TorsoDepth, WaistUp});
    pts[24 + s] = chest({sx[s], TorsoDepth, WaistUp});
    const double hx = s == 0 ? ShortsHalf : -ShortsHalf;
    pts[26 + s] = body({hx, -ShortsDepth, -ShortsDown});
    pts[28 + s] = body({hx, ShortsDepth, -ShortsDown});
  }
  if (p.grounded) {
    // The lowest point on the grass, 620 under the origin (less the
    // thickness of a boot).
    double lowest = pts[0].z;
    for (const Vec& v : pts) lowest = std::min(lowest, v.z);
    for (Vec& v : pts) v.z += -594 - lowest;
  }
  Model m;
  for (const Vec& v : pts)
    m.Point(static_cast<int32_t>(std::nearbyint(v.x)), static_cast<int32_t>(std::nearbyint(v.y)),
            static_cast<int32_t>(std::nearbyint(v.z)));
  // Placeholder colours; the match colours every face by its role.
  const int16_t socks = 255, skin = 227, arms = 221, hair = 117, shirt = 221, shorts = 255;
  m.Capsule(2, 4, 28, socks);   // 0 shins
  m.Capsule(3, 5, 28, socks);   // 1
  m.Capsule(4, 6, 26, 0);       // 2 boots
  m.Capsule(5, 7, 26, 0);       // 3
  m.Capsule(14, 2, 31, skin);   // 4 knees
  m.Capsule(15, 3, 31, skin);   // 5
  m.Capsule(10, 8, 27, skin);   // 6 forearms
  m.Capsule(11, 9, 27, skin);   // 7
  m.Capsule(12, 10, 36, arms);  // 8 upper arms (outfield players' are widened)
  m.Capsule(13, 11, 36, arms);  // 9
  m.Disc(16, 50, skin);         // 10 head
  m.Disc(17, 44, hair);         // 11 hair
  m.Quad(18, 19, 23, 22, shirt);   // 12 shirt front
  m.Quad(20, 24, 25, 21, shirt);   // 13 shirt back
  m.Quad(22, 23, 27, 26, shorts);  // 14 shorts front
  m.Quad(24, 28, 29, 25, shorts);  // 15 shorts back
  m.Capsule(0, 14, 40, shorts);    // 16 thighs
  m.Capsule(1, 15, 40, shorts);    // 17
  m.Quad(20, 21, 19, 18, shirt);   // 18 shoulders
  m.Quad(19, 21, 25, 23, shirt);   // 19 -x side
  m.Quad(18, 22, 24, 20, shirt);   // 20 +x side
  return m;
}

Pose Standing() {
  Pose p;
  p.arm[0] = {4, 8, 8};
  p.arm[1] = {4, 8, 8};
  p.leg[0] = {0, 2, 2};
  p.leg[1] = {0, 2, 2};
  return p;
}

// The running stride at phase f: 1 with the +x leg fully forward, -1 with
// it fully back. The back foot kicks up, the arms swing against the legs.
Pose Running(double f) {
  Pose p;
  p.chest = 12;
  for (int s = 0; s < 2; ++s) {
    const double g = s == 0 ? f : -f;
    p.leg[s].swing = 34 * g;
    p.leg[s].spread = 2;
    p.leg[s].bend = g > 0 ? 12 : 20 + 70 * -g;
    p.arm[s].swing = -38 * g;
    p.arm[s].spread = 10;
    p.arm[s].bend = 80;
  }
  return p;
}

Pose Sliding() {
  Pose p;
  p.pelvis = {0, 60, -500};
  p.lean = -58;  // thrown back
  p.leg[0] = {84, 4, 0};     // the tackling leg straight out in front
  p.leg[1] = {40, 8, 105};   // the other folded under
  p.arm[0] = {-20, 55, 30};
  p.arm[1] = {-35, 40, 20};
  p.head = 25;
  return p;
}

Pose KeeperReady() {
  Pose p;
  p.pelvis.z = -290;
  p.lean = 22;
  p.leg[0] = {30, 14, 62};
  p.leg[1] = {30, 14, 62};
  p.arm[0] = {55, 30, 35};
  p.arm[1] = {55, 30, 35};
  p.head = -15;
  return p;
}

// Stretched out toward +x, at the height of the save.
Pose KeeperSave(bool high) {
  Pose p;
  p.pelvis = high ? Vec{90, 0, -160} : Vec{150, 0, -470};
  p.grounded = !high;  // the high save leaves the ground
  p.tilt = high ? 42 : 72;
  p.lean = 8;
  p.leg[0] = {5, 10, 10};
  p.leg[1] = {-5, 28, 18};
  p.arm[0] = {0, 165, 5};
  p.arm[1] = {0, 150, 5};
  p.head = 0;
  return p;
}

// Face down on the grass after a fall, arms out in front.
Pose Fallen() {
  Pose p;
  p.pelvis = {0, 90, -560};
  p.lean = 84;
  p.leg[0] = {-6, 10, 25};
  p.leg[1] = {-2, 6, 10};
  p.arm[0] = {150, 30, 20};
  p.arm[1] = {160, 25, 25};
  p.head = -40;
  return p;
}

// The throw-in: the ball held behind the head, then thrown forward.
Pose Throw(bool forward) {
  Pose p;
  p.lean = forward ? 18 : -14;
  p.leg[0] = {forward ? 18.0 : 8.0, 4, forward ? 8.0 : 14.0};
  p.leg[1] = {forward ? -22.0 : -14.0, 4, 20};
  const Limb arm = forward ? Limb{120, 14, 10} : Limb{165, 16, 70};
  p.arm[0] = arm;
  p.arm[1] = arm;
  p.head = forward ? 10 : -20;
  return p;
}

}  // namespace

std::vector<Model> PlayerPoses() {
  return {Figure(Standing()),     Figure(Running(0.5)),     Figure(Running(1.0)),
          Figure(Running(-0.5)),  Figure(Running(-1.0)),    Figure(Sliding()),
          Figure(KeeperSave(true)), Figure(KeeperSave(false)), Figure(KeeperReady()),
          Figure(Fallen()),       Figure(Throw(false)),     Figure(Throw(true))};
}
