// The match cameras: the top-down view that follows the ball (hard, and
// smoothed for play, replays and the attract background) and the preset
// views of the replays.
//
// The top-down camera is placed by CameraPosition alone, in world units, from
// the height SetPitchZoom gave it; every division truncates. The edge clamps
// are tested against the corners of the screen seen from the new position,
// both taken before any clamp moves it, and applied in their written order.
#include <cmath>

#include "engine/krgdx.h"
#include "game/match/game.h"

TVector3 ViewTarget = {0, 0, 0};

namespace {

struct TCameraSpot {
  int32_t x, y;
};

// Where the top-down camera looks for a ball, before the clamps: the pitch
// centre (16968, 25160) plus the ball's offset scaled down by the height.
// The along-pitch divisor shrinks with the height by heightStep.
// The offsets wrap as 32-bit values; a divisor of 0 (a height no zoom
// gives) divides by 1.
int32_t ScaledOffset(int32_t position, int32_t centre, int32_t divisor, int32_t base) {
  const int64_t offset = WrapAdd(position, -centre);
  const int64_t scaled = offset / (divisor == 0 ? 1 : divisor);
  return WrapAdd(static_cast<int32_t>(static_cast<uint32_t>(scaled)), base);
}
TCameraSpot BallSpot(int32_t z, int32_t heightStep) {
  const int32_t across = z / 800 + 64;
  const int32_t along = 64 - z / heightStep;
  return {ScaledOffset(BallPosition.x, CentreSpotX, across, 16968),
          ScaledOffset(BallPosition.y, CentreSpotY, along, 25160)};
}

// Half the screen's extent on the ground at the camera's height; nothing
// before a display is set up (the ball steps without one in the tools).
int32_t HalfView(int32_t centre, int32_t z) {
  if (ProjScale == 0) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(centre) * z / ProjScale);
}
int32_t HalfViewX(int32_t z) { return HalfView(ScreenCentre.x, z); }
int32_t HalfViewY(int32_t z) { return HalfView(ScreenCentre.y, z); }

// The pitch edges the top-down view keeps inside the screen.
struct TViewEdges {
  int32_t top, left, bottom, right;
};
constexpr TViewEdges HardEdges = {2048, 1536, 48128, 32256};
constexpr TViewEdges SmoothEdges = {2112, 1632, 48064, 32160};

TVector2 TopLeftSeen() { return ScreenToPitch({0, 0}); }
TVector2 BottomRightSeen() { return ScreenToPitch({ScreenWidth - 1, ScreenHeight - 1}); }

// The follower's clamps: the hard camera stops when an edge comes into view
// or touches the screen's border, the smooth one only once it is inside.
void ClampToPitch(const TViewEdges& e, bool strict) {
  const int32_t z = CameraPosition.z;
  const TVector2 tl = TopLeftSeen();
  const TVector2 br = BottomRightSeen();
  auto past = [strict](int32_t a, int32_t b) { return strict ? a < b : a <= b; };
  if (past(tl.y, e.top)) CameraPosition.y = HalfViewY(z) + e.top;
  if (past(tl.x, e.left)) CameraPosition.x = HalfViewX(z) + e.left;
  if (past(e.bottom, br.y)) CameraPosition.y = e.bottom - HalfViewY(z);
  if (past(e.right, br.x)) CameraPosition.x = e.right - HalfViewX(z);
}

// A preset index that may come from the options file: outside the ten
// presets it reads as the first.
const TCameraPreset& PresetInUse() {
  const bool known = CurrentPreset >= 0 && CurrentPreset < 10;
  return CameraPresets[known ? CurrentPreset : 0];
}

// The point a free preset looks at: the ball, a person, or where the camera
// looked before.
void AimViewTarget(const TCameraPreset& p) {
  if (p.lookAtBall) {
    ViewTarget = {BallPosition.x / 64, BallPosition.y / 64, BallPosition.z / 128};
  } else if (p.lookAtPerson > 0 && p.lookAtPerson < PersonLimit) {
    const TPerson& person = Persons[p.lookAtPerson];
    ViewTarget = {person.x / 64, person.y / 64, person.z / 64};
  }
}

// The ground distance from the preset's point to the target, taken in
// sixteenths so that the squares stay small, rounded in single precision.
int32_t GroundDistance(const TCameraPreset& p) {
  const int64_t dy = p.y / 16 - ViewTarget.y / 16;
  const int64_t dx = p.x / 16 - ViewTarget.x / 16;
  const float root = std::sqrt(static_cast<float>(dy * dy + 1 + dx * dx));
  return static_cast<int32_t>(std::nearbyint(root * 16.0f));
}

// The yaw turns the view toward the target; its wrap is by 2047, as the
// game has always done it, so a view along -y has yaw 2.
int32_t YawToward(const TCameraPreset& p) {
  return (AngleOf(ViewTarget.x - p.x, ViewTarget.y - p.y) + 3072) % 2047;
}

}  // namespace

void FollowBallCamera() {
  const int32_t z = CameraPosition.z;
  const TCameraSpot spot = BallSpot(z, 2000);
  CameraPosition.x = spot.x;
  CameraPosition.y = spot.y;
  ClampToPitch(HardEdges, false);
}

void FollowBallCameraSmooth() {
  const int32_t z = CameraPosition.z;
  const TCameraSpot target = BallSpot(z, 3000);
  CameraPosition.x = static_cast<int32_t>((int64_t{target.x} + 7 * int64_t{CameraPosition.x}) / 8);
  CameraPosition.y = static_cast<int32_t>((int64_t{target.y} + 7 * int64_t{CameraPosition.y}) / 8);
  ClampToPitch(SmoothEdges, true);
}

void SetCameraView() {
  const TCameraPreset& p = PresetInUse();
  ViewTarget = {Camera.focusX, Camera.focusY, Camera.focusZ};
  if (p.fixed) {
    Camera.focusX = p.x;
    Camera.focusY = p.y;
    Camera.focusZ = p.z;
    Camera.pitch = p.pitch;
    Camera.roll = p.roll;
    Camera.yaw = p.yaw;
    Camera.distance = p.distance;
  } else {
    AimViewTarget(p);
    Camera.yaw = YawToward(p);
    const int32_t d = GroundDistance(p);
    Camera.pitch = (3072 - AngleOf(p.z - ViewTarget.z, d)) & AngleMask;
    Camera.focusX = p.x;
    Camera.focusY = p.y;
    Camera.focusZ = p.z;
    Camera.distance = p.distance;
  }
  if (p.followBall) {
    SetPitchZoom(MatchZoom, false);
    FollowBallCamera();
  }
}
