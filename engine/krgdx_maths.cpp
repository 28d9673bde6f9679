// Fixed-point geometry: the angle, root, disc and capsule tables, vectors,
// rotations, the camera, the screen's pitch position and ground shadows.
#include <cmath>
#include <cstring>

#include "engine/krgdx.h"

// Supplies the integer geometry that turns model points into view points and back. InitTrigTables
// must run first, since rotations read sines and cosines from its tables as fractions of 16384,
// with 2048 steps to a turn. UpdateCameraMatrix then derives CameraMatrix and CameraPosition from
// Camera, and CameraTransform, ViewToWorld, ScreenToPitch and ShadowPoint work from that shared
// state. Products are formed in 64 bits and scaled down before they are narrowed.
TCamera Camera = {};
TPoint3D CameraPosition = {};
TCameraMatrix CameraMatrix = {};
int32_t SineTable[2048];
int32_t CosineTable[2048];
uint8_t SqrtTable[65536];
// Entry d points to d row widths in the arena. Entry 0 stays null, and so does an entry the arena
// had no room for.
uint8_t* DiscRowWidths[256] = {};
int32_t CapsuleProfile[1025];
uint32_t ColourFillWords[256];
TPoint3D LightVector = {};
int32_t ViewZoom = 0;
TVisibleSize VisibleSize = {};

namespace {

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundToInt(double value) { return static_cast<int32_t>(std::nearbyint(value)); }
int32_t RoundToInt(float value) { return static_cast<int32_t>(std::nearbyintf(value)); }

// The hand-drawn rows of the smallest discs.
const uint8_t SmallDiscRows[12][12] = {
    {1},
    {2, 2},
    {3, 3, 3},
    {2, 4, 4, 2},
    {3, 5, 5, 5, 3},
    {4, 6, 6, 6, 6, 4},
    {3, 5, 7, 7, 7, 5, 3},
    {2, 6, 6, 8, 8, 6, 6, 2},
    {3, 7, 7, 9, 9, 9, 7, 7, 3},
    {2, 6, 8, 8, 10, 10, 8, 8, 6, 2},
    {3, 7, 9, 9, 11, 11, 11, 9, 9, 7, 3},
    {4, 8, 10, 10, 12, 12, 12, 12, 10, 10, 8, 4},
};

// The disc tables, taken once: later calls (a second start of graphics)
// rebuild them in the arena of that start.
void BuildDiscRowWidths() {
  for (int d = 1; d <= 255; ++d) {
    auto* rows = static_cast<uint8_t*>(AllocBottom(d));
    DiscRowWidths[d] = rows;
    if (rows == nullptr) continue;
    if (d <= 12) {
      std::memcpy(rows, SmallDiscRows[d - 1], static_cast<size_t>(d));
      continue;
    }
    // Each row is measured at its middle, c away from the disc's centre, and w is half the chord
    // there. For d = 13 the first row has c = -6, a root of 2.5 and so w = 2, giving width 5; the
    // middle row gives 13.
    const double r = d / 2.0;
    for (int j = 0; j < d; ++j) {
      const double c = j + 0.5 - r;
      const int32_t w = RoundToInt(std::sqrt(r * r - c * c));
      const int32_t width = 2 * w + 2 - (d % 2);
      // The cap matters for the largest discs: the middle of d = 254 comes to 2 * 127 + 2 = 256,
      // which would become 0 in a byte.
      rows[j] = static_cast<uint8_t>(width > 255 ? 255 : width);
    }
  }
}

}  // namespace

// The disc rows come from the arena, so it must be set up before this call.
void InitTrigTables() {
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < 2048; ++i) {
    // An eighth of a turn, i = 256, gives 16384 * 0.7071 = 11585.
    SineTable[i] = RoundToInt(16384.0 * std::sin(i * pi / 1024.0));
    CosineTable[i] = RoundToInt(16384.0 * std::cos(i * pi / 1024.0));
  }
  BuildDiscRowWidths();
  for (int j = 0; j <= 1024; ++j) {
    // 263169 is 513 squared, one more than the largest offset of 512, so the root stays above zero
    // at both ends. The profile runs from 160 at the ends to 1025 in the middle.
    const double s = std::sqrt(263169.0 - static_cast<double>((j - 512) * (j - 512)));
    CapsuleProfile[j] = RoundToInt(s + 16.0 * std::sqrt(2.0 * s));
  }
  LoadSqrtTable();
  // The multiplication repeats the colour in all four bytes: 0x12 becomes 0x12121212.
  for (uint32_t c = 0; c < 256; ++c) ColourFillWords[c] = c * 0x01010101u;
}

void LoadSqrtTable() { ReadFileInto("sys\\sqrt.dat", SqrtTable, sizeof SqrtTable); }

// Small values take the byte the file supplied, larger ones a computed root cut down to a whole
// number. The result fits 32 bits for values below 2^62.
int32_t SqrtLookup(int64_t value) {
  if (value < 0) return 0;
  if (value < 65536) return SqrtTable[value];
  return static_cast<int32_t>(std::sqrt(static_cast<double>(value)));
}

// ---- Vectors

TPoint3D SetPoint(int32_t x, int32_t y, int32_t z) { return {x, y, z}; }

void AddToPosition(int32_t* target, const TPoint3D& vector) {
  target[0] = WrapAdd(target[0], vector.x);
  target[1] = WrapAdd(target[1], vector.y);
  target[2] = WrapAdd(target[2], vector.z);
}

// The sum is exact in 64 bits but only its low 32 bits are returned, so callers must keep the
// vectors short enough for the result to fit.
int32_t DotProduct(const TPoint3D& a, const TPoint3D& b) {
  const int64_t sum = static_cast<int64_t>(a.x) * b.x + static_cast<int64_t>(a.y) * b.y +
                      static_cast<int64_t>(a.z) * b.z;
  return static_cast<int32_t>(sum);
}

TPoint3D CrossProduct(const TPoint3D& a, const TPoint3D& b) {
  return {static_cast<int32_t>(static_cast<int64_t>(a.y) * b.z - static_cast<int64_t>(a.z) * b.y),
          static_cast<int32_t>(static_cast<int64_t>(a.z) * b.x - static_cast<int64_t>(a.x) * b.z),
          static_cast<int32_t>(static_cast<int64_t>(a.x) * b.y - static_cast<int64_t>(a.y) * b.x)};
}

// Scales to length 8192, since 32 * v / (length / 256) is 8192 * v / length: (3, 4, 0) gives
// (4915, 6554, 0). A zero vector stays zero.
TPoint3D NormaliseVector(const TPoint3D& v) {
  const float x = static_cast<float>(v.x) / 256.0f;
  const float y = static_cast<float>(v.y) / 256.0f;
  const float z = static_cast<float>(v.z) / 256.0f;
  const float m = std::sqrt(x * x + y * y + z * z);
  if (!(m > 0.0f)) return {0, 0, 0};
  return {RoundToInt(32.0f * static_cast<float>(v.x) / m),
          RoundToInt(32.0f * static_cast<float>(v.y) / m),
          RoundToInt(32.0f * static_cast<float>(v.z) / m)};
}

TPoint3D FaceNormal(const TPoint3D& p0, const TPoint3D& p1, const TPoint3D& p2) {
  // The edges are 32-bit differences, so the points themselves must lie close enough together for
  // these not to overflow.
  const TPoint3D a = {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
  const TPoint3D b = {p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
  // The cross product is taken wide: long edges would overflow 32 bits.
  const double cx = static_cast<double>(a.y) * b.z - static_cast<double>(a.z) * b.y;
  const double cy = static_cast<double>(a.z) * b.x - static_cast<double>(a.x) * b.z;
  const double cz = static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
  if (std::fabs(cx) < 2147483647.0 && std::fabs(cy) < 2147483647.0 && std::fabs(cz) < 2147483647.0)
    return NormaliseVector({static_cast<int32_t>(cx), static_cast<int32_t>(cy), static_cast<int32_t>(cz)});
  // Reached when a component is too big for an integer, as with two edges of 60000 at right
  // angles, whose product is 3.6 thousand million. The length is then certainly above zero.
  const double m = std::sqrt(cx * cx + cy * cy + cz * cz);
  return {RoundToInt(8192.0 * cx / m), RoundToInt(8192.0 * cy / m), RoundToInt(8192.0 * cz / m)};
}

namespace {
TVector2 ScalePair(int32_t x, int32_t y, int32_t length) {
  const float q = static_cast<float>(static_cast<int64_t>(x) * x + static_cast<int64_t>(y) * y);
  // A pair without direction is given the y direction, so the result still has the wanted length.
  if (!(q > 0.0f)) return {0, length};
  const float root = std::sqrt(q);
  return {RoundToInt(static_cast<float>(length) * static_cast<float>(x) / root),
          RoundToInt(static_cast<float>(length) * static_cast<float>(y) / root)};
}
}  // namespace

TPoint3D ScaleVector(const TPoint3D& v, int32_t length) {
  const TVector2 r = ScalePair(v.x, v.y, length);
  return {r.x, r.y, v.z};
}

// The division drops the fraction, so components under 1024 count as zero: (2048, 1023) is scaled
// as (2, 0).
TVector2 ScaleVectorFixed(const TVector2& v, int32_t length) {
  return ScalePair(v.x / 1024, v.y / 1024, length);
}

uint16_t PackTexel(int32_t u, int32_t v) {
  // The column goes in the low byte and the row, counted from the other end, in the high one: u =
  // 3, v = 0 gives 0xFF03.
  return static_cast<uint16_t>((u & 255) | (((255 - v) & 255) << 8));
}

// ---- Rotations

TPoint3D RotateZ(int32_t angle, const TPoint3D& p) {
  // The mask brings negative angles and those past a full turn back into the tables.
  const int64_t c = CosineTable[angle & AngleMask], s = SineTable[angle & AngleMask];
  return {Div16384(c * p.x - s * p.y), Div16384(s * p.x + c * p.y), p.z};
}

// Only yaw is applied, and the axes change places: the turned y becomes z, and the model's height
// becomes y with its sign reversed.
TPoint3D RotateObjectPoint(const TCameraMatrix& rot, const TPoint3D& p) {
  const int64_t x = p.x, y = p.y;
  return {Div16384(x * rot.cosYaw - y * rot.sinYaw), -p.z, Div16384(x * rot.sinYaw + y * rot.cosYaw)};
}

TPoint3D RotateYawPitch(const TCameraMatrix& rot, const TPoint3D& p) {
  const int64_t x = p.x, y = p.y, z = p.z;
  const int64_t a = Div16384(x * rot.cosYaw - y * rot.sinYaw);
  const int64_t b = Div16384(x * rot.sinYaw + y * rot.cosYaw);
  return {static_cast<int32_t>(a), Div16384(b * rot.cosPitch - z * rot.sinPitch),
          Div16384(b * rot.sinPitch + z * rot.cosPitch)};
}

// Yaw comes first, then pitch, then roll. The y of the result is the depth that ProjectPoint
// divides by.
TPoint3D RotateFull(const TCameraMatrix& rot, const TPoint3D& p) {
  const int64_t x = p.x, y = p.y, z = p.z;
  const int64_t a = Div16384(x * rot.cosYaw - y * rot.sinYaw);
  const int64_t b = Div16384(x * rot.sinYaw + y * rot.cosYaw);
  const int64_t d = Div16384(b * rot.cosPitch - z * rot.sinPitch);
  const int64_t e = Div16384(b * rot.sinPitch + z * rot.cosPitch);
  return {Div16384(a * rot.cosRoll - e * rot.sinRoll), static_cast<int32_t>(d),
          Div16384(a * rot.sinRoll + e * rot.cosRoll)};
}

TCameraMatrix RotationFor(int32_t pitch, int32_t roll, int32_t yaw) {
  pitch &= AngleMask;
  roll &= AngleMask;
  yaw &= AngleMask;
  return {CosineTable[pitch], SineTable[pitch], CosineTable[roll],
          SineTable[roll],    CosineTable[yaw], SineTable[yaw]};
}

// ---- Camera

void UpdateCameraMatrix() {
  Camera.pitch &= AngleMask;
  Camera.roll &= AngleMask;
  Camera.yaw &= AngleMask;
  CameraMatrix = RotationFor(Camera.pitch, Camera.roll, Camera.yaw);
  // ViewToWorld adds CameraPosition, so this must hold the focus before the next line moves the
  // camera away from it by the distance.
  CameraPosition = {Camera.focusX, Camera.focusY, Camera.focusZ};
  if (Camera.distance != 0) CameraPosition = ViewToWorld(CameraMatrix, {0, Camera.distance, 0});
}

TPoint3D CameraTransform(const TCameraMatrix& matrix, const TPoint3D& p) {
  return RotateFull(matrix, {WrapAdd(p.x, -CameraPosition.x), WrapAdd(p.y, -CameraPosition.y),
                             WrapAdd(p.z, -CameraPosition.z)});
}

// Undoes CameraTransform by turning back roll, pitch and yaw in that order and then adding the
// camera's place. Each step is brought back to whole units, so a round trip may differ slightly.
TPoint3D ViewToWorld(const TCameraMatrix& m, const TPoint3D& v) {
  const int64_t x = v.x, y = v.y, z = v.z;
  const int64_t a = Div16384(x * m.cosRoll + z * m.sinRoll);
  const int64_t b = Div16384(-x * m.sinRoll + z * m.cosRoll);
  const int64_t f = Div16384(y * m.cosPitch + b * m.sinPitch);
  const int64_t g = Div16384(-y * m.sinPitch + b * m.cosPitch);
  return {WrapAdd(Div16384(a * m.cosYaw + f * m.sinYaw), CameraPosition.x),
          WrapAdd(Div16384(-a * m.sinYaw + f * m.cosYaw), CameraPosition.y),
          WrapAdd(static_cast<int32_t>(g), CameraPosition.z)};
}

TVector2 ScreenToPitch(const TVector2& s) {
  // Without a projection scale there is nothing to divide by, and the point below the camera is
  // the answer.
  if (ProjScale == 0) return {CameraPosition.x, CameraPosition.y};
  const int64_t h = CameraPosition.z;
  // Only the camera's height and place count, not its angles. At height 3000 and scale 600, 50
  // pixels from the centre are 250 units on the pitch.
  return {static_cast<int32_t>(static_cast<int64_t>(s.x - ScreenCentre.x) * h / ProjScale +
                               CameraPosition.x),
          static_cast<int32_t>(static_cast<int64_t>(s.y - ScreenCentre.y) * h / ProjScale +
                               CameraPosition.y)};
}

TPoint3D ShadowPoint(const TPoint3D& v) {
  if (FreeCamera) {
    // In the world the shadow slides with the light in proportion to height and is then laid on z
    // = 0: a light x of 8192 moves a point 100 high by 50.
    TPoint3D w = ViewToWorld(CameraMatrix, v);
    w.x = WrapAdd(w.x, Div16384(static_cast<int64_t>(LightVector.x) * w.z));
    w.y = WrapAdd(w.y, Div16384(static_cast<int64_t>(LightVector.y) * w.z));
    w.z = 0;
    return CameraTransform(CameraMatrix, w);
  }
  // Without the free camera the view's y is taken as the distance below the camera, so the ground
  // lies at y = CameraPosition.z and e is minus the point's height. At camera height 5000, a point
  // at y = 4900 gives e = -100.
  const int64_t e = static_cast<int64_t>(v.y) - CameraPosition.z;
  return {static_cast<int32_t>(v.x - e * LightVector.x / 10922), CameraPosition.z,
          static_cast<int32_t>(v.z - e * LightVector.y / 13653)};
}
