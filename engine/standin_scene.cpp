// Stand-ins for the 3D maths, shade tables and scene rendering, until they
// are built: nothing is drawn.
#include "engine/krgdx.h"

uint8_t FreeCamera = 0;

void LoadSqrtTable() {}
void SetPitchZoom(int32_t, bool) {}
void LoadShadeTable(const std::string&) {}
void ClearScreenSky() {}
void DrawPitchBackground() {}
void RenderStaticScene() {}
void RenderSceneObjects() {}
void DrawStaticPolygons() {}
void DrawScenePolygons() {}
