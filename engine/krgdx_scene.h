// What each build's polygon drawing asks of a listed polygon before it reads
// its points: that the polygon is linked and has the vertices its type uses.
#pragma once

#include "engine/krgdx.h"

namespace scene {

inline bool Linked(const TPolygonRecord& poly, int32_t count) {
  return poly.views != nullptr && poly.screens != nullptr && PolygonVertexCount(poly.type) >= count;
}

inline bool ShadowLinked(const TPolygonRecord& poly, int32_t count) {
  return poly.shadows != nullptr && poly.shadowScreens != nullptr &&
         PolygonVertexCount(poly.type) >= count;
}

}  // namespace scene
