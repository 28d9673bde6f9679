// The object files of the match: the ball, the goal with its net, the pitch
// lines, the corner flag and the unused line object; the players are in
// objects_players.cpp.
#include "tools/qvdata/objects.h"

#include <algorithm>
#include <cmath>

#include "tools/qvdata/writers.h"

namespace {

void Put32(std::vector<uint8_t>& out, size_t at, int32_t v) {
  for (int k = 0; k < 4; ++k) out[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
}
void Put16(std::vector<uint8_t>& out, size_t at, int32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

std::vector<uint8_t> EncodeObjectFile(const Model& model) {
  std::vector<uint8_t> out(kro::HeaderSize + model.points.size() * kro::PointSize +
                           model.faces.size() * kro::PolygonSize);
  out[kro::PolygonCount] = static_cast<uint8_t>(model.faces.size());
  out[kro::PointCount] = static_cast<uint8_t>(model.points.size());
  double largest = 1;
  for (const TPoint3D& p : model.points)
    largest = std::max(largest, static_cast<double>(p.x) * p.x + static_cast<double>(p.y) * p.y +
                                    static_cast<double>(p.z) * p.z);
  Put32(out, kro::Radius, static_cast<int32_t>(std::nearbyint(1.1 * std::sqrt(largest))));
  size_t at = kro::HeaderSize;
  for (const TPoint3D& p : model.points) {
    Put32(out, at, p.x);
    Put32(out, at + 4, p.y);
    Put32(out, at + 8, p.z);
    at += kro::PointSize;
  }
  for (const ModelFace& f : model.faces) {
    for (int k = 0; k < 4; ++k) Put16(out, at + kro::Texels + 2 * k, f.texels[k]);
    const int used = f.type == 15 ? 1 : ((f.type & 3) == 2 ? 2 : PolygonVertexCount(f.type));
    int64_t sum[3] = {0, 0, 0};
    for (int k = 0; k < used; ++k) {
      const TPoint3D& p = model.points[f.vertices[k]];
      sum[0] += p.x;
      sum[1] += p.y;
      sum[2] += p.z;
    }
    Put32(out, at + kro::CentreX, static_cast<int32_t>(sum[0] / used));
    Put32(out, at + kro::CentreY, static_cast<int32_t>(sum[1] / used));
    Put32(out, at + kro::CentreZ, static_cast<int32_t>(sum[2] / used));
    Put16(out, at + kro::Colour, f.colour);
    out[at + kro::Type] = f.type;
    for (int k = 0; k < 4; ++k) out[at + kro::Vertices + k] = static_cast<uint8_t>(static_cast<int8_t>(f.vertices[k]));
    at += kro::PolygonSize;
  }
  return out;
}

bool WriteModel(const std::string& folder, const std::string& relative, const Model& model) {
  return WriteGameFile(folder, relative, EncodeObjectFile(model));
}

namespace {

constexpr int16_t White = 255;
constexpr int16_t LineColour = 228;

// A ball: one shaded disc. Its point is the one the match moves up and
// down as the ball enters a goal.
Model Ball() {
  Model m;
  m.Disc(m.Point(0, 0, 26), 44, White);
  return m;
}

// A goal 3000 wide and 1000 high whose mouth lies on the goal line 640 in
// front of its origin (toward -y); the net runs back to 900 behind the line
// at the ground and 500 under the bar.
Model Goal() {
  Model m;
  const int32_t half = 1500, line = -640, top = 1000, backTop = line + 500, backFoot = line + 900;
  const int lp = m.Point(-half, line, 0), lt = m.Point(-half, line, top);
  const int rp = m.Point(half, line, 0), rt = m.Point(half, line, top);
  const int lbt = m.Point(-half, backTop, top), rbt = m.Point(half, backTop, top);
  const int lbf = m.Point(-half, backFoot, 0), rbf = m.Point(half, backFoot, 0);
  // The net first, so that the frame is drawn over it; a mesh panel shows
  // from either side.
  m.Quad(lbt, rbt, rbf, lbf, 0, 17);  // back
  m.Quad(lt, lbt, lbf, lp, 0, 17);    // left side
  m.Quad(rt, rp, rbf, rbt, 0, 17);    // right side
  m.Quad(lt, rt, rbt, lbt, 0, 17);    // roof
  // The frame: posts, bar and the stanchions along the ground.
  m.Line(lp, lbf, White);
  m.Line(rp, rbf, White);
  m.Line(lbf, rbf, White);
  m.Capsule(lp, lt, 24, White);
  m.Capsule(rp, rt, 24, White);
  m.Capsule(lt, rt, 24, White);
  return m;
}

// The pitch lines about the centre spot: touch lines at x = +-13824, goal
// lines at y = +-22016, each line 64 wide, with the halfway line, both
// penalty areas, both goal areas and the centre spot.
Model PitchLines() {
  Model m;
  const int32_t w = 32;
  auto strip = [&m, w](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // A line along x or along y, centred on the given ends.
    const int32_t ax = std::min(x0, x1) - w, bx = std::max(x0, x1) + w;
    const int32_t ay = std::min(y0, y1) - w, by = std::max(y0, y1) + w;
    const int a = m.Point(ax, ay, 0), b = m.Point(bx, ay, 0), c = m.Point(bx, by, 0), d = m.Point(ax, by, 0);
    m.Quad(a, b, c, d, LineColour);
  };
  const int32_t tx = 13824, gy = 22016;
  strip(-tx, -gy, -tx, gy);
  strip(tx, -gy, tx, gy);
  strip(-tx, -gy, tx, -gy);
  strip(-tx, gy, tx, gy);
  strip(-tx, 0, tx, 0);
  // Penalty areas 16.5 m (6912) deep and 40.3 m (16896) wide; goal areas
  // 5.5 m (2304) deep and 18.3 m (7680) wide.
  for (int side : {-1, 1}) {
    const int32_t line = side * gy;
    for (const auto& [halfWidth, depth] : {std::pair<int32_t, int32_t>{8448, 6912}, {3840, 2304}}) {
      const int32_t inner = line - side * depth;
      strip(-halfWidth, line, -halfWidth, inner);
      strip(halfWidth, line, halfWidth, inner);
      strip(-halfWidth, inner, halfWidth, inner);
    }
  }
  m.Disc(m.Point(0, 0, 0), -40, LineColour);
  return m;
}

// A corner flag: a pole 600 high and a cloth from its top. Points 2 and 3
// are the cloth's free corners, which the match turns with the wind.
Model Flag() {
  Model m;
  const int top = m.Point(0, 0, 600), low = m.Point(0, 0, 470);
  const int free = m.Point(0, -150, 600), freeLow = m.Point(0, -150, 470);
  const int foot = m.Point(0, 0, 0);
  m.Quad(top, free, freeLow, low, 251);
  m.Quad(top, low, freeLow, free, 251);
  m.Capsule(foot, top, -10, White);
  return m;
}

// A short line the match loads and scales but places nowhere.
Model LineObject() {
  Model m;
  m.Line(m.Point(-1000, 0, 0), m.Point(1000, 0, 0), LineColour);
  return m;
}

bool WriteObjects(const std::string& folder) {
  bool ok = WriteModel(folder, "objects/ball.kro", Ball()) &&
            WriteModel(folder, "objects/newgoal.kro", Goal()) &&
            WriteModel(folder, "objects/newpitch.kro", PitchLines()) &&
            WriteModel(folder, "objects/flag.kro", Flag()) &&
            WriteModel(folder, "objects/newline.kro", LineObject());
  const std::vector<Model> poses = PlayerPoses();
  for (size_t i = 0; ok && i < poses.size(); ++i)
    ok = WriteModel(folder, std::string("objects/") + PlayerPoseFiles[i] + ".kro", poses[i]);
  return ok;
}

const DataWriter objects("3D objects", WriteObjects);

}  // namespace
