// The 3D object files the match loads ("objects\*.kro"): a model of points
// and faces, and its encoding in the object file format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/krgdx.h"

struct ModelFace {
  uint8_t type = 0;
  int32_t vertices[4] = {0, 0, 0, 0};  // for discs and capsules the fourth is the radius
  int16_t colour = 0;
  uint16_t texels[4] = {0, 0, 0, 0};
};

struct Model {
  std::vector<TPoint3D> points;
  std::vector<ModelFace> faces;

  int32_t Point(int32_t x, int32_t y, int32_t z) {
    points.push_back({x, y, z});
    return static_cast<int32_t>(points.size()) - 1;
  }
  void Quad(int32_t a, int32_t b, int32_t c, int32_t d, int16_t colour, uint8_t type = 1) {
    ModelFace f;
    f.type = type;
    f.vertices[0] = a;
    f.vertices[1] = b;
    f.vertices[2] = c;
    f.vertices[3] = d;
    f.colour = colour;
    faces.push_back(f);
  }
  void Line(int32_t a, int32_t b, int16_t colour) { Shape(2, a, b, 0, colour); }
  void Capsule(int32_t a, int32_t b, int32_t radius, int16_t colour) { Shape(14, a, b, radius, colour); }
  void Disc(int32_t a, int32_t radius, int16_t colour) { Shape(15, a, a, radius, colour); }

 private:
  void Shape(uint8_t type, int32_t a, int32_t b, int32_t radius, int16_t colour) {
    ModelFace f;
    f.type = type;
    f.vertices[0] = a;
    f.vertices[1] = b;
    f.vertices[2] = a;
    f.vertices[3] = radius;
    f.colour = colour;
    faces.push_back(f);
  }
};

// The ".kro" file of a model (position and angles 0).
std::vector<uint8_t> EncodeObjectFile(const Model& model);
bool WriteModel(const std::string& folder, const std::string& relative, const Model& model);

// The player figure in each of its twelve poses, in the order of their
// files: ply, plyhr, plyfr, plyhrr, plyfrr, plyslide, plygoallyhigh,
// plygoallylow, plygoally, plydive, plythrowback, plythrowforw.
std::vector<Model> PlayerPoses();
extern const char* const PlayerPoseFiles[12];
