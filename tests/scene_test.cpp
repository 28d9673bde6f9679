// Scene rendering: lighting, near-plane cutting, culling and ordering in both
// cameras, the transform, shadows and the pitch background.
#include <set>
#include <vector>

#include "tests/support/scene_fixture.h"

using testing_support::FrameBuffer;
using testing_support::SceneTest;

namespace {

class SceneRenderTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    frame_.Attach();
    Camera = {16896, 25088, 14758, 512, 0, 0, 0};
    UpdateCameraMatrix();
  }
  // A polygon whose links point at local view and screen points.
  TPolygonRecord Polygon(uint8_t type, const std::vector<TPoint3D>& view) {
    view_ = view;
    view_.resize(4);
    for (size_t k = 0; k < 4; ++k) screen_[k] = ProjectPoint(view_[k]);
    TPolygonRecord poly{};
    poly.type = type;
    poly.views = poly.shadows = view_.data();
    poly.screens = poly.shadowScreens = screen_;
    for (int k = 0; k < 4; ++k) poly.vertices[k] = static_cast<int16_t>(k);
    poly.viewNormal = &normal_;
    return poly;
  }
  // An instance of n up-facing triangles spread around its position.
  TObjectRecord* AddTriangles(int32_t n, int32_t x, int32_t y, int32_t z, int16_t colour) {
    TObjectRecord& o = SceneObjects[SceneObjectCount++];
    o = TObjectRecord{};
    o.pointCount = static_cast<uint8_t>(3 * n);
    o.polygonCount = static_cast<uint8_t>(n);
    EXPECT_TRUE(AllocObjectArrays(o));
    for (int i = 0; i < n; ++i) {
      const int32_t dx = 120 * (i % 8) - 420, dy = 120 * (i / 8) - 200;
      o.modelPoints[3 * i] = {dx, dy, 0};
      o.modelPoints[3 * i + 1] = {dx + 100, dy, 0};
      o.modelPoints[3 * i + 2] = {dx, dy + 100, 0};
      SetPolygon(3 * i, 3 * i + 1, 3 * i + 2, colour, o.polygons[i]);
      o.polygons[i].castsShadow = 1;
    }
    o.x = x;
    o.y = y;
    o.z = z;
    PrepareObject(o);
    return &o;
  }
  FrameBuffer frame_{640, 480, 16};
  std::vector<TPoint3D> view_;
  TScreenPoint screen_[4] = {};
  TPoint3D normal_ = {};
};

TEST_F(SceneRenderTest, LightComesFromHowSquarelyAFaceLooksAtTheCamera) {
  struct Case {
    uint8_t type;
    TPoint3D normal;
    int32_t depth;
    bool visible;
    int light;  // -1: left as it was (33)
  };
  for (const Case& c : std::vector<Case>{
           {0, {0, -8192, 0}, 10000, true, 157},
           {1, {0, -8192, 0}, 10000, true, 157},
           {0, {0, -100, 0}, 10000, false, -1},      // nearly edge-on: hidden
           {0, {0, -1, 0}, 1048576, false, -1},      // n . p1 = -1048576: hidden
           {0, {0, -1, 0}, 1048577, true, 64},       // one more: shown
           {0, {0, 8192, 0}, 10000, false, -1},      // turned away
           {17, {0, 8192, 0}, 10000, true, 157},     // the mesh shows from both sides
           {0, {0, -8192, 0}, 100000, true, 64 + 819200000 / 6640000},
           {2, {0, 8192, 0}, 10000, true, 128},
           {15, {0, 8192, 0}, 10000, true, 128},
           {20, {0, 8192, 0}, 10000, true, 128},
           {22, {0, 8192, 0}, 10000, true, 128},
           {14, {0, 8192, 0}, 10000, true, 118}}) {
    TPolygonRecord poly = Polygon(c.type, {{0, c.depth, 0}, {0, c.depth, 0}, {0, c.depth, 0}, {0, c.depth, 0}});
    normal_ = c.normal;
    poly.light = 33;
    EXPECT_EQ(ShadeLevel(poly), c.visible) << int(c.type) << " " << c.normal;
    EXPECT_EQ(poly.light, c.light < 0 ? 33 : c.light) << int(c.type) << " " << c.normal;
  }
  // The light is kept as a byte.
  TPolygonRecord poly = Polygon(0, {{0, 0, 0}, {0, 100000, 0}, {0, 0, 0}});
  normal_ = {0, -8192, 0};
  EXPECT_TRUE(ShadeLevel(poly));
  EXPECT_EQ(poly.light, (64 + 819200000 / 240000) & 255);
}

TEST_F(SceneRenderTest, ShadowsAreTestedAgainstTheLight) {
  TPolygonRecord poly = Polygon(0, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  normal_ = {0, -8192, 0};  // facing up in the top-down view
  EXPECT_TRUE(ShadowTest(poly));
  normal_ = {0, 8192, 0};
  EXPECT_FALSE(ShadowTest(poly));
  for (uint8_t type : {2, 3, 14, 15}) {
    poly.type = type;
    EXPECT_TRUE(ShadowTest(poly)) << int(type);
  }
}

TEST_F(SceneRenderTest, QuadsCrossingTheNearPlaneAreCutThereOrDropped) {
  EXPECT_EQ(ClipSegmentNear({0, 1000, 0}, {1000, 3000, 1000}), (TPoint3D{500, 2000, 500}));
  FreeCamera = 1;
  struct Case {
    std::vector<int32_t> depths;
    bool drawn;
  };
  for (const Case& c : std::vector<Case>{{{5000, 5000, 5000, 5000}, true},
                                         {{5000, 1000, 1000, 5000}, true},
                                         {{1000, 1000, 5000, 5000}, true},
                                         {{1000, 5000, 5000, 1000}, true},
                                         {{5000, 5000, 1000, 1000}, true},
                                         {{2000, 2000, 5000, 5000}, true},  // 2000 counts as near
                                         {{1000, 5000, 1000, 5000}, false},  // a diagonal pair
                                         {{5000, 1000, 5000, 1000}, false},
                                         {{1000, 5000, 5000, 5000}, false},
                                         {{1000, 1000, 1000, 5000}, false},
                                         {{1000, 1000, 1000, 1000}, false}}) {
    frame_.Clear(0);
    TPolygonRecord poly = Polygon(1, {{-1000, c.depths[0], -1000},
                                      {1000, c.depths[1], -1000},
                                      {1000, c.depths[2], 1000},
                                      {-1000, c.depths[3], 1000}});
    poly.colour = 9;
    DrawPolygon(poly);
    EXPECT_EQ(frame_.Count(9) > 0, c.drawn) << c.depths[0] << c.depths[1] << c.depths[2] << c.depths[3];
    EXPECT_EQ(frame_.GuardDamage(), 0);
  }
  // A triangle with any vertex behind the plane is not drawn; at the plane
  // it is in front.
  for (int32_t depth : {1999, 2000}) {
    frame_.Clear(0);
    TPolygonRecord poly = Polygon(0, {{-100, 5000, -100}, {100, 5000, -100}, {0, depth, 100}});
    poly.colour = 9;
    DrawPolygon(poly);
    EXPECT_EQ(frame_.Count(9) > 0, depth == 2000);
  }
}

TEST_F(SceneRenderTest, TopDownCullingListsWhatLiesOverTheVisibleGround) {
  struct Case {
    int32_t x, y, z, radius;
    uint8_t always;
    bool listed;
    uint8_t clip;
  };
  // The ground under the screen runs from (10254, 20107) to (23517, 30048).
  const std::vector<Case> cases = {
      {16896, 25088, 50, 400, 0, true, 0},   // wholly inside
      {10300, 25088, 10, 400, 0, true, 1},   // across the left edge
      {5000, 25088, 0, 400, 0, false, 0},    // beyond it
      {16896, 30400, 0, 400, 0, true, 1},    // across the bottom
      {40000, 1000, 0, 0, 1, true, 1},       // always drawn, wherever it is
      {16000, 25000, 30, 0, 0, true, 0},     // a point inside
      {23517, 25000, 0, 0, 0, false, 0},     // a point on the edge
  };
  for (const Case& c : cases) {
    TObjectRecord& o = SceneObjects[SceneObjectCount++];
    o = TObjectRecord{};
    o.x = c.x;
    o.y = c.y;
    o.z = c.z;
    o.radius = c.radius;
    o.alwaysDrawn = c.always;
  }
  CullAndTransform(-1, 0);
  std::set<int> listed;
  for (int i = 0; i < InstanceSortCount; ++i) listed.insert(InstanceSortList[i].index);
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(listed.count(static_cast<int>(i)) == 1, cases[i].listed) << i;
    if (cases[i].listed) {
      EXPECT_EQ(SceneObjects[i].needsClipping, cases[i].clip) << i;
    }
  }
  // The lowest objects first; an always-drawn one has key 0.
  ASSERT_EQ(InstanceSortCount, 5);
  std::vector<int> order;
  for (int i = 0; i < InstanceSortCount; ++i) order.push_back(InstanceSortList[i].index);
  EXPECT_EQ(order, (std::vector<int>{3, 4, 1, 5, 0}));
  EXPECT_EQ(InstanceSortList[1].key, 0);
  EXPECT_EQ(ScenePolygonCount, 0);
}

TEST_F(SceneRenderTest, FreeCameraListsAlwaysDrawnFirstThenTheFarthest) {
  FreeCamera = 1;
  Camera = {16896, 25088, 3000, 0, 0, 0, -20000};  // looking along +y from behind
  UpdateCameraMatrix();
  for (const TPoint3D& p : std::vector<TPoint3D>{{16896, 25088, 0}, {16896, 40000, 0},
                                                 {16896, -9000, 0}, {99999, 25088, 0}, {0, 0, 0}}) {
    TObjectRecord& o = SceneObjects[SceneObjectCount++];
    o = TObjectRecord{};
    o.x = p.x;
    o.y = p.y;
    o.z = p.z;
    o.radius = 500;
  }
  SceneObjects[4].alwaysDrawn = 1;
  RenderSceneObjects();
  std::vector<int> order;
  for (int i = 0; i < InstanceSortCount; ++i) order.push_back(InstanceSortList[i].index);
  // Behind the camera and far off to the side are left out.
  EXPECT_EQ(order, (std::vector<int>{4, 1, 0}));
  EXPECT_EQ(InstanceSortList[0].key, INT32_MAX);
}

TEST_F(SceneRenderTest, TopDownTransformDrawsFacesAndTheirShadows) {
  TObjectRecord* o = AddTriangles(1, 16896, 25088, 1000, 77);
  o->modelPoints[0] = {-600, -600, 0};
  o->modelPoints[1] = {600, -600, 0};
  o->modelPoints[2] = {-600, 600, 0};
  PrepareObject(*o);
  CullAndTransform(-1, 0);
  CullAndTransform(0, InstanceSortCount);
  ASSERT_EQ(ScenePolygonCount, 1);
  const TPolygonRecord& poly = *ScenePolygonList[0];
  EXPECT_TRUE(poly.visible);
  EXPECT_TRUE(poly.shadowVisible);
  EXPECT_EQ(poly.light, 64 + 8192 * 13758 / (32 * 2 * 13758 + 240000));
  EXPECT_EQ(o->viewPoints[0], (TPoint3D{-600, 13758, -600}));
  EXPECT_EQ(o->screenPoints[0], (TScreenPoint{320 - 31, 240 - 31}));
  // The shadow: 0.433 and 0.346 of the height right and down, on the ground.
  EXPECT_EQ(o->shadowPoints[0], (TPoint3D{-600 + 433, 14758, -600 + 346}));
  // Triangles cast no drawn shadow; lines, capsules, discs and quads do.
  DrawScenePolygons();
  EXPECT_GT(frame_.Count(77), 0);
  EXPECT_EQ(frame_.Count(18), 0);
  EXPECT_EQ(frame_.GuardDamage(), 0);

  // A quad at height casts its shadow in colour 18, right of and below it.
  frame_.Clear(0);
  SceneObjectCount = 0;
  TObjectRecord& quad = SceneObjects[SceneObjectCount++];
  quad = TObjectRecord{};
  quad.pointCount = 4;
  quad.polygonCount = 1;
  ASSERT_TRUE(AllocObjectArrays(quad));
  quad.modelPoints[0] = {-600, -600, 0};
  quad.modelPoints[1] = {600, -600, 0};
  quad.modelPoints[2] = {600, 600, 0};
  quad.modelPoints[3] = {-600, 600, 0};
  SetTexturedPolygon(1, 0, 1, 2, 3, 77, 0, 0, 0, 0, quad.polygons[0]);
  quad.polygons[0].castsShadow = 1;
  quad.x = 16896;
  quad.y = 25088;
  quad.z = 1000;
  PrepareObject(quad);
  CullAndTransform(-1, 0);
  CullAndTransform(0, InstanceSortCount);
  DrawScenePolygons();
  EXPECT_EQ(frame_.At(320, 240), 77);
  EXPECT_EQ(frame_.At(320 + 31 + 10, 240 + 31 + 10), 18);
  EXPECT_EQ(frame_.At(320 - 31 - 2, 240), 0);
}

TEST_F(SceneRenderTest, FullPolygonListDropsTheRest) {
  for (int i = 0; i < 100; ++i) AddTriangles(10, 16896 + 10 * i, 25088, 0, 5);
  CullAndTransform(-1, 0);
  CullAndTransform(0, InstanceSortCount);
  EXPECT_EQ(ScenePolygonCount, ScenePolygonLimit);
  DrawScenePolygons();
  EXPECT_EQ(frame_.GuardDamage(), 0);
}

}  // namespace
