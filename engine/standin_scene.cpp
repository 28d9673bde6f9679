// Stand-ins for the 3D maths, objects, shade tables and scene rendering,
// until they are built: the tables stay zero and nothing is drawn.
#include "engine/krgdx.h"

uint8_t FreeCamera = 0;
int32_t SineTable[2048] = {};
int32_t CosineTable[2048] = {};
TPoint3D LightVector = {};
uint8_t* ShadeTable = nullptr;
uint8_t* ShadeSpans = nullptr;
TObjectRecord SceneObjects[SceneObjectLimit] = {};
int32_t SceneObjectCount = 0;

void InitTrigTables() {}
void LoadSqrtTable() {}
TPoint3D SetPoint(int32_t x, int32_t y, int32_t z) { return {x, y, z}; }
TPoint3D NormaliseVector(const TPoint3D& v) { return v; }
void SetPitchZoom(int32_t, bool) {}
void LoadShadeTable(const std::string&) {}
void DrawPitchBackground() {}
void RenderStaticScene() {}
void RenderSceneObjects() {}
void DrawStaticPolygons() {}
void DrawScenePolygons() {}
