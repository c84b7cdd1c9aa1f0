// A part of a base in plan, as the structural design of its slab loads it: the part beyond a line
// across the checked direction, on the loaded side or at the heel. Each foundation type says what
// its parts are (TCodeGeometry::SlabPart); the design integrates the net pressure over them.
//
// Units: m.
#pragma once

#include <array>

#include "checks/pressure_solver.h"

namespace cranebase {

enum class TRegionKind {
  rkPolygon,   // a convex polygon
  rkDiscPart,  // the disc's part between the chords at From and To, within |y| ≤ |x| if Wedge
};

inline constexpr int kMaxRegionVertices = 6;

// A part of the base in plan, on one side of the centre along x: the near side (x > 0), toward
// which the moment's axis points at 0°, or the heel (x < 0).
struct TPlanRegion {
  TRegionKind Kind = TRegionKind::rkPolygon;
  bool Heel = false;
  std::array<TPlanPoint, kMaxRegionVertices> Vertices{};  // counter-clockwise; none: empty
  int VertexCount = 0;
  double Radius = 0;  // the disc's
  double From = 0;    // m: From ≤ x ≤ To
  double To = 0;
  bool Wedge = false;
};

// Which part of the base an item loads, beyond the line at the distance x from the centre.
enum class TRegionUse {
  // Punching: within the 90° wedge from the centre through the corners of the cone's base,
  // |y| ≤ x, beyond the cone's side x = c. The square's trapezoid (b/2)² − c², the disc's part
  // with |y| ≤ x, the cross's arm (with the wedge's triangles where c < a/2).
  ruPunching,
  // Bending at the mast face: the square's trapezoid of 8.2.11 (the wedge |y| ≤ x), the disc's
  // segment, the cross's arm a wide.
  ruBending,
  // Shear across a section: the part of the base beyond it across the whole width there: the
  // square's strip b wide, the disc's segment, the cross's arm a wide.
  ruShear,
};

// The polygon of `near`'s first `count` vertices (counter-clockwise, on the near side), or its
// mirror x → −x at the heel, reversed so that it stays counter-clockwise.
TPlanRegion PolygonRegion(const std::array<TPlanPoint, kMaxRegionVertices>& near, int count,
                          bool heel);

}  // namespace cranebase
