// The device's polygon clipper: a triangle cut to a rectangle, each of the
// vertex's eighteen values interpolated along the cut edge.
//
// The rule a reader must know: a cut vertex lands exactly on the edge it was
// cut at (its coordinate is set, not computed), so the pieces never stick out
// of the rectangle by a rounding, and every cut is computed from the two
// original end points of the edge in double precision, so pieces of one
// triangle agree along their shared edges.
#include <array>
#include <cmath>
#include <cstring>

#include "platform/glide/board.h"

namespace glide::device {
namespace {

constexpr int Fields = sizeof(Vertex) / sizeof(float);
using Values = std::array<double, Fields>;
static_assert(Fields == 18);

Values ToValues(const Vertex& v) {
  float f[Fields];
  std::memcpy(f, &v, sizeof f);
  Values out;
  for (int i = 0; i < Fields; ++i) out[i] = f[i];
  return out;
}

Vertex ToVertex(const Values& values) {
  float f[Fields];
  for (int i = 0; i < Fields; ++i) f[i] = static_cast<float>(values[i]);
  Vertex v;
  std::memcpy(&v, f, sizeof v);
  return v;
}

// The polygon one triangle becomes: 3 + 4 vertices, and never more than
// doubling per cut whatever the rounding does.
struct Polygon {
  Values v[48];
  int count = 0;
};

// Keeps the part of the polygon where sign × (coordinate axis − edge) ≥ 0.
Polygon CutAt(const Polygon& in, int axis, double edge, double sign) {
  Polygon out;
  for (int i = 0; i < in.count; ++i) {
    const Values& p = in.v[i];
    const Values& q = in.v[(i + 1) % in.count];
    double dp = sign * (p[axis] - edge), dq = sign * (q[axis] - edge);
    if (dp >= 0) out.v[out.count++] = p;
    if ((dp >= 0) != (dq >= 0)) {
      double t = dp / (dp - dq);
      Values cut;
      for (int k = 0; k < Fields; ++k) cut[k] = p[k] + (q[k] - p[k]) * t;
      cut[axis] = edge;
      out.v[out.count++] = cut;
    }
  }
  return out;
}

}  // namespace

std::vector<Vertex> ClipTriangle(const Vertex& a, const Vertex& b, const Vertex& c, float x0,
                                 float y0, float x1, float y1) {
  std::vector<Vertex> pieces;
  for (const Vertex* v : {&a, &b, &c})
    if (!std::isfinite(v->x) || !std::isfinite(v->y)) return pieces;
  Polygon polygon;
  polygon.v[0] = ToValues(a);
  polygon.v[1] = ToValues(b);
  polygon.v[2] = ToValues(c);
  polygon.count = 3;
  polygon = CutAt(polygon, 0, x0, 1.0);
  polygon = CutAt(polygon, 0, x1, -1.0);
  polygon = CutAt(polygon, 1, y0, 1.0);
  polygon = CutAt(polygon, 1, y1, -1.0);
  // A fan from the first vertex, in the polygon's order.
  for (int i = 1; i + 1 < polygon.count; ++i) {
    pieces.push_back(ToVertex(polygon.v[0]));
    pieces.push_back(ToVertex(polygon.v[i]));
    pieces.push_back(ToVertex(polygon.v[i + 1]));
  }
  return pieces;
}

}  // namespace glide::device
