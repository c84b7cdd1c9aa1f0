// Where the parts of a pressure drawing go: pure arithmetic on the reported values, kept apart
// from the painting so that the position of the zero-pressure line can be checked exactly.
#pragma once

#include <optional>
#include <string>

#include "checks/equilibrium.h"
#include "compute/case_row.h"

namespace cranebase::sheet {

// The plan outline of a foundation, turned so that the moment acts from left to right.
enum class TPlanOutline {
  poSquare,   // b × b, sides parallel and square to the moment (0°)
  poDiamond,  // the square seen along its diagonal (45°): corners at ±w on the axis
  poCircle,   // diameter d
  poCross,    // loaded arm along the axis, transverse arm across it
};

// One direction of the moment of one reported calculation.
struct TDirectionGeometry {
  TPlanOutline Outline = TPlanOutline::poSquare;
  double HalfLength = 0;  // centre to loaded edge along the axis: b/2, w, r or b/2 (m)
  double HalfWidth = 0;   // centre to the plan's edge across the axis (m)
  double ArmWidth = 0;    // a, for the cross (m)
  double C = 0;           // offset of the zero-pressure line, as reported (m)
  double Q = 0;           // peak pressure at the loaded edge, as reported (kPa)
  // Whether C is a position at all: the cross's check reports c = −1 as a mark for a line past
  // the centre, not as a place.
  bool CIsPosition = true;
  bool FullContact = false;  // C beyond the far edge: the whole base is pressed
  double QMin = 0;           // full contact: the pressure at the far edge (kPa)
  // The equilibrium line where the check's own method does not give the real one.
  std::optional<TEquilibriumLine> Equilibrium;
  // The drawing's numbers exactly as the rest of the sheet writes them.
  std::string CText;
  std::string QText;
  std::string QMinText;
  std::string EquilibriumCText;
  std::string EquilibriumQText;
};

// One direction of a reported case's row: 0° and 45° for the square, one for the circle and the
// cross.
TDirectionGeometry DirectionGeometry(const TCaseRow& row, const TDirectionRow& direction);

// The square's slab under the mast, the moment along a side: the punching cone of
// GB 50007-2011 8.2.8 (or, where it reaches past the base, the strip sheared at the mast face,
// 8.2.9) and the section I–I at the mast face where 8.2.11 takes the moment.
struct TPunchingGeometry {
  double Side = 0;           // b (m)
  double Depth = 0;          // h (m)
  double H0 = 0;             // h0 = h − as (m)
  double Mast = 0;           // at (m)
  double ConeBase = 0;       // ab = at + 2·h0 (m)
  bool ConeOutside = false;  // ab ≥ b: the cone leaves the base, the shear check stands
  double Cantilever = 0;     // a1 = (b − at)/2, mast face to the loaded edge (m)
  // The ground pressure of the basic combination along a side: EdgePressure at the loaded edge,
  // falling linearly over PressedLength to FarPressure (zero unless the whole base is pressed).
  double EdgePressure = 0;     // kPa
  double FarPressure = 0;      // kPa
  double PressedLength = 0;    // m
  double SectionPressure = 0;  // kPa, at the mast face
  // The numbers as the sheet's derivation writes them.
  std::string SideText;
  std::string DepthText;
  std::string H0Text;
  std::string MastText;
  std::string ConeBaseText;
  std::string CantileverText;
  std::string EdgePressureText;
  std::string SectionPressureText;
};

// The slab's punching drawing of a case where the current codes checked the square's punching;
// none elsewhere.
std::optional<TPunchingGeometry> PunchingGeometry(const TCaseRow& row);

// The horizontal axis of a drawing: the moment acts toward +x, so a point at offset u from the
// centre, counted like c (positive away from the load), lies at CentreX − u·UnitsPerMetre.
struct TAxisScale {
  double CentreX = 0;
  double UnitsPerMetre = 1;
};

// Fits the plan (and a zero-pressure line up to that far out) into the given span of drawing units.
TAxisScale FitAxis(double left, double width, double halfLength);

// Drawing x of a point at offset u from the centre (c's convention); in particular of the
// zero-pressure line at u = c.
double OffsetToX(const TAxisScale& axis, double offset);

// Drawing x of the zero-pressure line, or none where the drawing shows no line: full contact (the
// line lies off the base) or the cross's mark c = −1.
std::optional<double> ZeroLineX(const TAxisScale& axis, const TDirectionGeometry& geometry);

}  // namespace cranebase::sheet
