// Frames to look at: the match scene through the match camera and the free
// cameras, drawn by the 3D board build into the device, written into
// screens/fx/ under the 8-bit build's names, each beside the 8-bit build's
// frame of the same view when that frame exists (screens/scene/).
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>

#include "platform/png.h"
#include "tests/support/fx_board.h"
#include "tests/support/match_objects.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB
};

// Everything libpng may jump out of lives here, holding no object with a
// destructor; rows are read as 8-bit RGB.
bool ReadRows(std::FILE* file, int& width, int& height, std::vector<uint8_t>* rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_read_update_info(png, info);
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 3 || width > 4096 || height > 4096) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  rows->resize(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) png_read_row(png, rows->data() + static_cast<size_t>(y) * width * 3, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool ReadPicture(const fs::path& path, Picture& picture) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::vector<uint8_t> rows;
  const bool read = ReadRows(file, picture.width, picture.height, &rows);
  std::fclose(file);
  if (!read) return false;
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = static_cast<uint32_t>(rows[3 * i]) << 16 | static_cast<uint32_t>(rows[3 * i + 1]) << 8 |
                        rows[3 * i + 2];
  return true;
}

class SceneScreensFx : public fx_testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    fs::create_directories(Dir());
  }
  void TearDown() override {
    BoardTest::TearDown();
    testing_support::ClearObjectTables();
  }
  static fs::path Dir() { return fs::path(QV_SCREENS_DIR) / "fx"; }

  // The board at a screen size, the slots loaded, the match scene in it
  // dressed as this build's match set-up dresses it.
  void StartScene(int32_t width, int32_t height) {
    ShutdownGraphics();
    testing_support::ClearObjectTables();
    ASSERT_TRUE(Start(width, height));
    LoadSlots();
    PitchType = 3;
    scene_ = testing_support::BuildMatchObjects();
    TObjectRecord& pitch = SceneObjects[scene_.pitch];
    for (int i = 0; i < pitch.polygonCount; ++i) {
      pitch.polygons[i].type = 21;
      pitch.polygons[i].colour = 192;
    }
    testing_support::AddMatchPlayers(scene_);
    PrepareSceneObjects();
    BuildStaticScene();
  }

  static void MatchCamera(int32_t x, int32_t y) {
    FreeCamera = 0;
    Camera = {x, y, 0, 512, 0, 0, 0};
    CameraPosition = {x, y, 0};
    UpdateCameraMatrix();
    SetPitchZoom(ScreenWidth * 148 / 640, true);
    DrawPitchBackground();
    DrawScenePolygons();
  }
  static void FreeView(const TCamera& camera) {
    FreeCamera = 1;
    Camera = camera;
    UpdateCameraMatrix();
    ClearScreenSky();
    RenderStaticScene();
    RenderSceneObjects();
    DrawStaticPolygons();
    DrawScenePolygons();
    FreeCamera = 0;
  }

  // The back buffer as a picture, written; beside the 8-bit build's frame of
  // the name when there is one.
  static Picture Keep(const std::string& name) {
    Picture fx;
    fx.width = glide::device::Width();
    fx.height = glide::device::Height();
    for (uint16_t pixel : glide::device::BackBuffer()) fx.pixels.push_back(glide::device::Rgb(pixel));
    EXPECT_TRUE(platform::WriteRgbPng((Dir() / (name + ".png")).string(), fx.pixels.data(), fx.width, fx.height));
    Picture dx;
    if (ReadPicture(fs::path(QV_SCREENS_DIR) / "scene" / (name + ".png"), dx) && dx.height == fx.height &&
        dx.width == fx.width) {
      std::vector<uint32_t> beside(static_cast<size_t>(fx.width) * 2 * fx.height);
      for (int y = 0; y < fx.height; ++y)
        for (int x = 0; x < fx.width; ++x) {
          beside[static_cast<size_t>(y) * fx.width * 2 + x] = dx.pixels[static_cast<size_t>(y) * fx.width + x];
          beside[static_cast<size_t>(y) * fx.width * 2 + fx.width + x] =
              fx.pixels[static_cast<size_t>(y) * fx.width + x];
        }
      EXPECT_TRUE(platform::WriteRgbPng((Dir() / (name + "_beside.png")).string(), beside.data(), fx.width * 2,
                                        fx.height));
    }
    return fx;
  }
  static size_t CountBlack(const Picture& p) {
    return static_cast<size_t>(std::count(p.pixels.begin(), p.pixels.end(), 0u));
  }

  testing_support::MatchScene scene_;
};

TEST_F(SceneScreensFx, MatchCamera) {
  for (const auto& [w, h] : {std::pair<int, int>{640, 480}, {1600, 1200}}) {
    StartScene(w, h);
    const std::string size = std::to_string(w);
    MatchCamera(16896, 7000);
    const Picture goal = Keep("match_goal_" + size);
    EXPECT_LT(CountBlack(goal), static_cast<size_t>(w * h / 100)) << "the pitch covers the screen";
    MatchCamera(16896, 25088);
    Keep("match_centre_" + size);
    MatchCamera(27000, 19000);
    Keep("match_touchline_" + size);
  }
}

TEST_F(SceneScreensFx, FreeCameras) {
  for (const auto& [w, h] : {std::pair<int, int>{640, 480}, {1600, 1200}}) {
    StartScene(w, h);
    const std::string size = std::to_string(w);
    FreeView({16896, 25088, 0, 1024 - 150, 0, 1536, -24000});
    const Picture broadcast = Keep("free_broadcast_" + size);
    EXPECT_LT(CountBlack(broadcast), static_cast<size_t>(w * h / 2));
    FreeView({16896, 8000, 600, 1024 - 70, 0, 1024, -9000});
    Keep("free_goal_" + size);
  }
}

}  // namespace
