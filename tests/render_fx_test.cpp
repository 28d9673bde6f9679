// The 3D board build's renderer: the render modes and what each change sends
// to the board, the overlay alphas, rejection and the four-edge clipper, the
// primitives' corners, and pixels on the device.
#include <cmath>
#include <map>

#include "tests/support/fx_board.h"

namespace {

using fx_testing::BoardTest;

TScreenPoint P(float x, float y) { return {x, y}; }

// ---- Render modes

const char* const Flat =
    "grColorCombine GR_COMBINE_FUNCTION_SCALE_OTHER GR_COMBINE_FACTOR_ONE GR_COMBINE_LOCAL_CONSTANT "
    "GR_COMBINE_OTHER_CONSTANT 0";
// These strings are compared whole with the recorded calls, so the spelling, the single spaces and
// the final argument must match exactly. A string split over two source lines keeps its joining
// space at the end of the first half.
const char* const Texture =
    "grColorCombine GR_COMBINE_FUNCTION_SCALE_OTHER GR_COMBINE_FACTOR_ONE GR_COMBINE_LOCAL_CONSTANT "
    "GR_COMBINE_OTHER_TEXTURE 0";
// The texel is scaled by the iterated vertex colour, which is what lets one light disc or glyph
// picture be drawn in any tint.
const char* const Sprite =
    "grColorCombine GR_COMBINE_FUNCTION_SCALE_OTHER GR_COMBINE_FACTOR_LOCAL GR_COMBINE_LOCAL_ITERATED "
    "GR_COMBINE_OTHER_TEXTURE 0";
const char* const Gouraud =
    "grColorCombine GR_COMBINE_FUNCTION_SCALE_OTHER GR_COMBINE_FACTOR_ONE GR_COMBINE_LOCAL_CONSTANT "
    "GR_COMBINE_OTHER_ITERATED 0";
const char* const PointSampled =
    "grTexFilterMode GR_TMU0 GR_TEXTUREFILTER_POINT_SAMPLED GR_TEXTUREFILTER_POINT_SAMPLED";
const char* const Bilinear = "grTexFilterMode GR_TMU0 GR_TEXTUREFILTER_BILINEAR GR_TEXTUREFILTER_BILINEAR";
const char* const KeyOn = "grChromakeyMode GR_CHROMAKEY_ENABLE";
const char* const KeyOff = "grChromakeyMode GR_CHROMAKEY_DISABLE";
const char* const AlphaIterated =
    "grAlphaCombine GR_COMBINE_FUNCTION_LOCAL GR_COMBINE_FACTOR_NONE GR_COMBINE_LOCAL_ITERATED "
    "GR_COMBINE_OTHER_ITERATED 0";
const char* const BlendOn = "grAlphaBlendFunction GR_BLEND_SRC_ALPHA GR_BLEND_ONE_MINUS_SRC_ALPHA GR_BLEND_ZERO GR_BLEND_ZERO";
const char* const AlphaOff =
    "grAlphaCombine GR_COMBINE_FUNCTION_SCALE_OTHER GR_COMBINE_FACTOR_ONE GR_COMBINE_LOCAL_CONSTANT "
    "GR_COMBINE_OTHER_CONSTANT 1";
const char* const BlendOff = "grAlphaBlendFunction GR_BLEND_ONE GR_BLEND_ZERO GR_BLEND_ONE GR_BLEND_ZERO";

// What a change from one mode to another sends: the old mode's state undone,
// then the new one's.
std::vector<std::string> Transition(uint8_t from, uint8_t to) {
  // Setting the mode that is already current must send nothing at all, not even the undo calls
  // below.
  if (from == to) return {};
  std::vector<std::string> calls;
  // Leaving the sprite mode puts the filter back to bilinear. None of the other modes sends a
  // filter call, so without this step they would go on drawing point sampled.
  if (from == RenderSprite) calls = {KeyOff, Bilinear};
  if (from == RenderTranslucent) calls = {AlphaOff, BlendOff};
  // The table is built anew on each call because the translucent entry depends on the mode being
  // left. Coming from flat, the colour combine already stands and is not sent again: flat to
  // translucent gives two calls, none to translucent three, and sprite to translucent five, two of
  // them undoing the sprite state.
  const std::map<uint8_t, std::vector<std::string>> enter = {
      {RenderNone, {}},
      {RenderFlat, {Flat}},
      {RenderTexture, {Texture}},
      {RenderSprite, {Sprite, PointSampled, KeyOn}},
      {RenderTranslucent, from == RenderFlat ? std::vector<std::string>{AlphaIterated, BlendOn}
                                             : std::vector<std::string>{Flat, AlphaIterated, BlendOn}},
      {RenderGouraud, {Gouraud}},
  };
  // The undo calls are already in the list, so the order is checked as well as the content. A mode
  // that has no entry makes at() throw.
  for (const std::string& call : enter.at(to)) calls.push_back(call);
  return calls;
}

TEST_F(BoardTest, EveryModeChangeSendsExactlyItsStateAndARepeatIsCountedRedundant) {
  ASSERT_TRUE(Start());
  const uint8_t modes[] = {RenderNone, RenderFlat, RenderTexture, RenderSprite, RenderTranslucent, RenderGouraud};
  for (uint8_t from : modes) {
    for (uint8_t to : modes) {
      // Passing through the empty mode first means that each pair starts from the same state,
      // whatever the previous pair left behind.
      SetRenderMode(RenderNone);
      SetRenderMode(from);
      // The counters are cleared and the recording started after the two preparing changes, so
      // what is checked below belongs to the one change under test.
      std::fill(std::begin(RenderCounters), std::end(RenderCounters), 0);
      Record();
      SetRenderMode(to);
      EXPECT_EQ(Calls(), Transition(from, to)) << int{from} << " -> " << int{to};
      EXPECT_EQ(CurrentRenderMode, to);
      // Counter 2 rises on every request, the redundant one included; counter 3 rises just for the
      // repeat.
      EXPECT_EQ(RenderCounters[2], 1);
      EXPECT_EQ(RenderCounters[3], from == to ? 1 : 0);
    }
  }
}

// ---- Overlay alphas

struct AlphaCase {
  const char* primitive;
  uint8_t level;
  // True when the overlay is expected to lighten (colour combine ONE), false when it darkens
  // (ZERO). In the cases below the change comes at level 128.
  bool white;
  std::vector<float> alphas;  // per vertex, in the order given
};

// The expected numbers follow the level. A dark quad has 256 - 2 * level, held to 255: 127 gives 2
// and 0 gives 255. A white quad has 2 * (255 - level): 128 gives 254. The graded quad goes 32
// below and above that, unclamped: 250 gives 10, hence -22 and 42. A white triangle or line runs
// the other way, 2 * (level - 128): 200 gives 144. A dark triangle at level 0 keeps the full 256.
TEST_F(BoardTest, OverlaysTakeTheirColourAndAlphasFromTheLevel) {
  ASSERT_TRUE(Start());
  const AlphaCase cases[] = {
      {"quad", 127, false, {2, 2, 2, 2}},         {"quad", 128, true, {254, 254, 254, 254}},
      {"quad", 255, true, {0, 0, 0, 0}},          {"quad", 0, false, {255, 255, 255, 255}},
      {"graded", 80, false, {64, 128, 64, 128}},  {"graded", 250, true, {-22, 42, -22, 42}},
      {"triangle", 128, true, {0, 0, 0}},         {"triangle", 0, false, {256, 256, 256}},
      {"triangle", 255, true, {254, 254, 254}},   {"line", 0, false, {0, 0}},
      {"line", 128, true, {0, 0}},                {"line", 200, true, {144, 144}},
  };
  const TScreenPoint a = P(10, 10), b = P(50, 10), c = P(50, 40), d = P(10, 40);
  for (const AlphaCase& k : cases) {
    Record();
    const std::string primitive = k.primitive;
    std::string drawn = "grDrawTriangle";
    if (primitive == "quad") ShadeQuad(a, b, c, d, k.level);
    if (primitive == "graded") ShadeQuadGraded(a, b, c, d, k.level);
    if (primitive == "triangle") ShadeTriangle(a, b, c, k.level);
    if (primitive == "line") {
      DrawLinePolygon(a, b, k.level);
      drawn = "grDrawLine";
    }
    const auto colour = CallsStarting("guColorCombineFunction");
    ASSERT_EQ(colour.size(), 1u) << k.primitive;
    EXPECT_EQ(colour[0], k.white ? "guColorCombineFunction GR_COLORCOMBINE_ONE"
                                 : "guColorCombineFunction GR_COLORCOMBINE_ZERO")
        << k.primitive << " " << int{k.level};
    const auto pieces = Drawn(drawn);
    ASSERT_FALSE(pieces.empty());
    // A quad is sent as a-b-c and a-c-d.
    std::vector<float> alphas;
    for (const glide::Vertex& v : pieces[0]) alphas.push_back(v.a);
    // The first piece already gave the alphas of a, b and c; the third vertex of the second piece
    // is d. Triangles and lines arrive as one piece and skip this.
    if (pieces.size() == 2) alphas.push_back(pieces[1][2].a);
    EXPECT_EQ(alphas, k.alphas) << k.primitive << " " << int{k.level};
  }
}

// ---- Rejection and clipping

glide::Vertex V(float x, float y) {
  // Value initialisation zeroes the colour and texture fields, so a test sets just those it looks
  // at.
  glide::Vertex v{};
  v.x = x;
  v.y = y;
  return v;
}

TEST_F(BoardTest, OnlyATriangleWhollyBeyondAnEdgeIsRejected) {
  ASSERT_TRUE(Start());
  SetRenderMode(RenderFlat);
  ClipTriangles = 1;
  const float h = 480;
  struct Case {
    glide::Vertex a, b, c;
    size_t drawn;
  };
  // Rejection needs all three vertices strictly beyond the same edge. With y equal to 480 the
  // triangle is still drawn, while 480.5 and more is dropped; at the top, -0.25 is already enough.
  const Case cases[] = {
      {V(10, h), V(100, h), V(50, h), 1},              // on the bottom edge: kept
      {V(10, h + 0.5f), V(100, h + 1), V(50, h + 9), 0},
      {V(10, -1), V(100, -0.25f), V(50, -9), 0},
      {V(641, 10), V(700, 10), V(900, 90), 0},
      {V(-1, 10), V(-100, 10), V(-5, 90), 0},
      {V(100, 100), V(200, 100), V(150, 200), 1},
  };
  for (const Case& k : cases) {
    Record();
    SubmitTriangle(k.a, k.b, k.c);
    EXPECT_EQ(Drawn("grDrawTriangle").size(), k.drawn) << k.a.x << "," << k.a.y;
  }
}

TEST_F(BoardTest, AVertexAboveTheTopGivesTwoTrianglesOneOfThemSubmittedAgain) {
  ASSERT_TRUE(Start());
  SetRenderMode(RenderFlat);
  ClipTriangles = 1;
  std::fill(std::begin(RenderCounters), std::end(RenderCounters), 0);
  Record();
  // The cut at y 0 meets the two sides near x 83.3 and at x 125. What is left has four corners,
  // (83.3, 0), (125, 0), (200, 150) and (50, 100), and therefore takes two triangles.
  SubmitTriangle(V(100, -50), V(50, 100), V(200, 150));
  const auto pieces = Drawn("grDrawTriangle");
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(RenderCounters[0], 2);
  EXPECT_EQ(RenderCounters[1], 2);
  for (const auto& piece : pieces)
    for (const glide::Vertex& v : piece) EXPECT_GE(v.y, 0.0f);
}

// The game's generator, for seeded random triangles.
struct Lcg {
  uint32_t state;
  float Next(float lo, float hi) {
    // The unsigned product wraps modulo 2^32, so a seed gives the same sequence on every run. The
    // upper 24 bits fit a float exactly and, divided by 2^24, make a fraction below 1.
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
  }
};

// The shoelace sum, with the modulo closing the outline. The absolute value makes the winding
// irrelevant, which matters because the random triangles turn either way. For (0,0), (4,0), (0,3)
// the sum is 12 and the area 6; an empty polygon gives 0.
double Area(const std::vector<std::pair<double, double>>& polygon) {
  double sum = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const auto& [x0, y0] = polygon[i];
    const auto& [x1, y1] = polygon[(i + 1) % polygon.size()];
    sum += x0 * y1 - x1 * y0;
  }
  return std::abs(sum) / 2;
}

// The triangle cut to the rectangle, exactly (in doubles).
std::vector<std::pair<double, double>> CutToRect(std::vector<std::pair<double, double>> polygon, double w,
                                                 double h) {
  // Cuts the polygon at one edge, keeping the inside corners and adding a point wherever a side
  // crosses. The result replaces the polygon after the loop, since the loop still reads the old
  // corners, and the next cut works on it. A polygon wholly outside becomes empty and stays so.
  auto cut = [&](auto inside, auto meet) {
    std::vector<std::pair<double, double>> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const auto p = polygon[i], q = polygon[(i + 1) % polygon.size()];
      if (inside(p)) out.push_back(p);
      if (inside(p) != inside(q)) out.push_back(meet(p, q));
    }
    polygon = out;
  };
  auto atX = [](double e) {
    // Called just for a side whose ends lie on opposite sides of the edge, so the divisor is not
    // zero. The edge value itself is returned rather than computed, which keeps the point exactly
    // on the edge. From (-10, 0) to (30, 40) with e = 0, t is 0.25 and the point (0, 10).
    return [e](auto p, auto q) {
      const double t = (e - p.first) / (q.first - p.first);
      return std::pair{e, p.second + (q.second - p.second) * t};
    };
  };
  auto atY = [](double e) {
    return [e](auto p, auto q) {
      const double t = (e - p.second) / (q.second - p.second);
      return std::pair{p.first + (q.first - p.first) * t, e};
    };
  };
  cut([](auto p) { return p.first >= 0; }, atX(0));
  cut([w](auto p) { return p.first <= w; }, atX(w));
  cut([](auto p) { return p.second >= 0; }, atY(0));
  cut([h](auto p) { return p.second <= h; }, atY(h));
  return polygon;
}

double Perimeter(const std::vector<std::pair<double, double>>& polygon) {
  double sum = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const auto p = polygon[i], q = polygon[(i + 1) % polygon.size()];
    sum += std::hypot(q.first - p.first, q.second - p.second);
  }
  return sum;
}

TEST_F(BoardTest, ClippedPiecesCoverExactlyTheTrianglesPartOfTheScreen) {
  ASSERT_TRUE(Start());
  SetRenderMode(RenderGouraud);
  ClipTriangles = 1;
  const float w = 640, h = 480;
  // A colour that is linear in the position: every cut vertex must carry the
  // value of its own position.
  auto red = [](float x, float y) { return 0.1f * x + 0.05f * y + 7.0f; };
  Lcg random{12345};
  for (int trial = 0; trial < 400; ++trial) {
    glide::Vertex v[3];
    // Every fourth trial spreads x over -5120 to 5760 instead of -1280 to 1920, giving huge
    // triangles that cross several edges at once.
    const float spread = trial % 4 == 0 ? 8.0f : 2.0f;
    for (glide::Vertex& vertex : v) {
      vertex = V(Snap(random.Next(-spread * w, (spread + 1) * w)), Snap(random.Next(-spread * h, (spread + 1) * h)));
      // The colour is taken from the snapped position, the one really submitted; otherwise the
      // snapping itself would show up as a colour error.
      vertex.r = red(vertex.x, vertex.y);
    }
    Record();
    SubmitTriangle(v[0], v[1], v[2]);
    const auto pieces = Drawn("grDrawTriangle");
    ASSERT_LT(pieces.size(), 64u);
    double area = 0;
    for (const auto& piece : pieces) {
      std::vector<std::pair<double, double>> corners;
      for (const glide::Vertex& p : piece) {
        ASSERT_GE(p.x, 0.0f);
        ASSERT_LE(p.x, w);
        ASSERT_GE(p.y, 0.0f);
        ASSERT_LE(p.y, h);
        EXPECT_NEAR(p.r, red(p.x, p.y), 0.25f + 1e-5f * std::abs(red(p.x, p.y)));
        corners.emplace_back(p.x, p.y);
      }
      // Every corner is known to be on the screen by now. Pieces that overlap make the sum too
      // large, and gaps make it too small.
      area += Area(corners);
    }
    const auto visible = CutToRect({{v[0].x, v[0].y}, {v[1].x, v[1].y}, {v[2].x, v[2].y}}, w, h);
    const double expected = visible.size() < 3 ? 0.0 : Area(visible);
    // The allowance is a strip a sixteenth of a pixel wide along the visible outline, for cut
    // points that are rounded. For the whole screen that is 2240 / 16 = 140 of 307200 pixels. The
    // small constant serves triangles with nothing visible.
    const double tolerance = (visible.size() < 3 ? 0.0 : Perimeter(visible)) / 16.0 + 1e-3;
    EXPECT_NEAR(area, expected, tolerance) << "trial " << trial;
  }
}

// ---- Primitives

TEST(DiscSquareTest, EachDiameterPicksItsSquareOfTheCirclePage) {
  struct Case {
    int32_t diameter, column, row, size;
  };
  // The squares run from size 32 downwards, eight to a row, 32 texels apart. With k = 32 - size,
  // diameter 9 gives k = 23: column 7 * 32 = 224, row 2 * 32 = 64. Diameters above 32 share the
  // largest square.
  const Case cases[] = {{40, 0, 0, 32}, {32, 0, 0, 32}, {31, 32, 0, 31}, {9, 224, 64, 9}, {1, 224, 96, 1}};
  for (const Case& c : cases) {
    const TDiscSquare s = DiscSquare(c.diameter);
    EXPECT_EQ(s.column, c.column) << c.diameter;
    EXPECT_EQ(s.row, c.row) << c.diameter;
    EXPECT_EQ(s.size, c.size) << c.diameter;
  }
}

TEST_F(BoardTest, ACapsuleReachesPastItsEndsAtFortyFiveDegrees) {
  ASSERT_TRUE(Start());
  Record();
  DrawCapsuleFilled(P(100, 100), P(200, 100), 0x123456, 29.0f);  // k = 0.1: 10 pixels out
  const auto pieces = Drawn("grDrawTriangle");
  ASSERT_EQ(pieces.size(), 2u);
  const float expected[4][2] = {{90, 90}, {210, 90}, {210, 110}, {90, 110}};
  // The quad comes as two triangles sharing a diagonal, so the fourth corner is the last vertex of
  // the second one.
  const glide::Vertex corners[4] = {pieces[0][0], pieces[0][1], pieces[0][2], pieces[1][2]};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(corners[k].x, expected[k][0]) << k;
    EXPECT_FLOAT_EQ(corners[k].y, expected[k][1]) << k;
  }
  EXPECT_EQ(CallsStarting("grConstantColorValue").back(), "grConstantColorValue 0x00123456");
  Record();
  // With both ends on one point the axis has no direction to widen across, and nothing may be
  // drawn.
  DrawCapsuleFilled(P(100, 100), P(100, 100), 0x123456, 29.0f);
  EXPECT_TRUE(Drawn("grDrawTriangle").empty());
}

TEST_F(BoardTest, ADiscTakesItsTexelsFromItsSquareLitFromTheTopLeft) {
  ASSERT_TRUE(Start());
  LoadSlots();
  Record();
  // Diameter 40 spans 80 to 120 on the screen but takes the 32-texel square, so the picture is
  // stretched.
  DrawDiscTextured(P(100, 100), 40, 9);
  const auto pieces = Drawn("grDrawTriangle");
  ASSERT_EQ(pieces.size(), 2u);
  const glide::Vertex& topLeft = pieces[0][0];
  const glide::Vertex& bottomRight = pieces[0][2];
  EXPECT_EQ(topLeft.x, 80.0f);
  EXPECT_EQ(bottomRight.y, 120.0f);
  EXPECT_EQ(topLeft.tmu[0].sow, 0.0f);
  EXPECT_EQ(bottomRight.tmu[0].sow, 32.0f);
  EXPECT_EQ(bottomRight.tmu[0].tow, 32.0f);
  // Bright at the top left, dark at the bottom right and plain at the fourth corner; each check
  // reads a different channel.
  EXPECT_EQ(topLeft.r, BrightRgb[9].r);
  EXPECT_EQ(bottomRight.g, DarkRgb[9].g);
  EXPECT_EQ(pieces[1][2].b, PlainRgb[9].b);
  EXPECT_EQ(CurrentRenderMode, RenderSprite);
}

// ---- Pixels on the device

class PixelTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // A fatal failure in SetUp makes the test framework skip the test body, so no pixel is read
    // from a device that did not start.
    ASSERT_TRUE(Start());
    LoadSlots();
    ClipTriangles = 0;
  }
  // Counts the pixels that differ from the colour and gives their bounding box, ends included. If
  // none differ, the count is 0 and the box stays inverted, with right and bottom at -1.
  static int CountNot(uint32_t colour, int& left, int& top, int& right, int& bottom) {
    int count = 0;
    left = top = 1 << 20;
    right = bottom = -1;
    for (int y = 0; y < glide::device::Height(); ++y)
      for (int x = 0; x < glide::device::Width(); ++x)
        if (BackPixel(x, y) != colour) {
          ++count;
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return count;
  }
  void Fill(uint32_t rgb) { FillQuadFlat(P(0, 0), P(640, 0), P(640, 480), P(0, 480), rgb); }
};

TEST_F(PixelTest, AnIntegerQuadCoversExactlyItsPixels) {
  FillQuadFlat(P(10, 20), P(30, 20), P(30, 25), P(10, 25), 0xFFFFFF);
  int left, top, right, bottom;
  // A count of 100 inside a box of 20 x 5 leaves no room for holes. The right and bottom edges, x
  // 30 and y 25, are not drawn themselves, so neighbouring quads can share an edge without
  // overlapping.
  EXPECT_EQ(CountNot(0, left, top, right, bottom), 20 * 5);
  EXPECT_EQ(left, 10);
  EXPECT_EQ(right, 29);
  EXPECT_EQ(top, 20);
  EXPECT_EQ(bottom, 24);
}

TEST_F(PixelTest, AGlyphBlitIsUprightExactAndLeavesBlackOut) {
  Fill(0xF800F8);
  // Expected colours take the same way through the 15-bit packing as the drawn ones, so an exact
  // comparison is possible.
  const uint32_t background = glide::device::Rgb(Pack555(0xF8, 0, 0xF8));
  const TGlyphPosition at = GlyphPositions[CharToGlyph['R']];
  const int32_t width = GlyphWidths[CharToGlyph['R']];
  BlitImagePart(7, 100, 50, at.x, at.y, width, 16);
  const uint8_t* page = SlotPage(7);
  int inked = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < width; ++x) {
      // The page is stored bottom row first while glyph positions count from the top: glyph row 0
      // at y 0 is read from page row 255.
      const uint8_t index = page[(255 - (at.y + y)) * 256 + at.x + x];
      const TPaletteEntry c = GamePalette[index];
      const uint32_t expected = index == 0 ? background : glide::device::Rgb(Pack555(c.red, c.green, c.blue));
      ASSERT_EQ(BackPixel(100 + x, 50 + y), expected) << x << "," << y;
      inked += index != 0;
    }
  }
  // Without this a blank glyph would pass, since every pixel would rightly equal the background.
  EXPECT_GT(inked, 10);
  EXPECT_EQ(BackPixel(99, 50), background);
  EXPECT_EQ(BackPixel(100 + width, 50), background);
}

TEST_F(PixelTest, ADarkeningOverlayBlendsWithWhatIsUnder) {
  Fill(0xFFFFFF);
  ShadeQuad(P(0, 0), P(64, 0), P(64, 32), P(0, 32), 0);     // alpha 255: black
  ShadeQuad(P(64, 0), P(128, 0), P(128, 32), P(64, 32), 64);  // alpha 128: half
  EXPECT_EQ(BackPixel(10, 10), 0u);
  const uint32_t half = BackPixel(100, 10);
  for (int shift : {0, 8, 16}) {
    const int channel = static_cast<int>((half >> shift) & 255);
    // White under a half black overlay should leave 255 - 128 = 127. The margin of 9 covers one
    // step of a five-bit channel, about 8.
    EXPECT_NEAR(channel, 255 - 255 * 128 / 255, 9) << shift;
  }
  EXPECT_EQ(BackPixel(200, 10), 0xFFFFFFu);
}

}  // namespace
