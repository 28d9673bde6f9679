// The 8-bit display's projection (whole pixels, by integer division) and the
// top-down zoom, which pre-draws the tiled pitch into image slot 0.
#include "engine/krgdx.h"

TScreenPoint ProjectPoint(const TPoint3D& v) {
  if (v.y != 0) {
    return {static_cast<int32_t>(static_cast<int64_t>(ProjScale) * v.x / v.y + ScreenCentre.x),
            static_cast<int32_t>(static_cast<int64_t>(ProjScale) * v.z / v.y + ScreenCentre.y)};
  }
  return {static_cast<int32_t>(ScreenCentre.x + static_cast<int64_t>(ProjScale) * v.x),
          static_cast<int32_t>(ScreenCentre.y + static_cast<int64_t>(ProjScale) * v.z)};
}

void SetPitchZoom(int32_t size, bool redraw) {
  // A zoom of no pixels per tile would divide by zero; it is never asked
  // for by a usable screen mode.
  if (size <= 0) return;
  ViewZoom = size;
  Camera.focusZ = static_cast<int32_t>(static_cast<int64_t>(ProjScale) * 3072 / size);
  Camera.focusX = CameraPosition.x;
  Camera.focusY = CameraPosition.y;
  Camera.distance = 0;
  UpdateCameraMatrix();
  if (redraw && PitchMode == 3) {
    for (int32_t c = 0; c <= ScreenWidth / size; ++c) {
      for (int32_t r = 0; r <= ScreenHeight / size; ++r) {
        const int32_t x = c * size, y = r * size;
        const int32_t w = x + size > ScreenWidth ? ScreenWidth - x : size;
        const int32_t h = y + size > ScreenHeight ? ScreenHeight - y : size;
        if (w <= 0 || h <= 0) continue;
        StretchBlitImage(0, x, y, w, h, 2, (c & 1) * 128, (r & 1) * 128, 128 * w / size,
                         128 * h / size);
      }
    }
  }
  VisibleSize = {size * 2 * (ScreenWidth / (2 * size)), size * 2 * (ScreenHeight / (2 * size))};
}
