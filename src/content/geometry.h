// Where the parts of a pressure drawing go: pure arithmetic on the reported values, kept apart
// from the painting so that the position of the zero-pressure line can be checked exactly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "checks/equilibrium.h"
#include "checks/pressure_solver.h"
#include "compute/case_row.h"

namespace cranebase::sheet {

// One direction of the moment of one reported calculation.
struct TDirectionGeometry {
  // The type's plan, turned so that the moment acts along +x (the square's diagonal direction
  // shows it as a diamond), in m from the centre.
  TBaseOutline Plan;
  double HalfLength = 0;  // centre to loaded edge along the axis: b/2, w, r or b/2 (m)
  double HalfWidth = 0;   // centre to the plan's edge across the axis (m)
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

// One direction of a reported case, with its drawing's geometry.
struct TDirectionSection {
  std::string Title;  // "0°方向（平行于边）", "45°方向（沿对角线）", "沿弯矩方向"
  std::string Branch;  // full contact or lift-off, with the test that decided it
  std::string Values;  // c and q as the report writes them
  TDirectionGeometry Geometry;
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

// Size of one direction's drawing in drawing units (pixels of a 96 dpi picture).
inline constexpr double kDrawingWidth = 360;
inline constexpr double kDrawingHeight = 330;
// Drawing units from the plan's centre to its loaded edge, and from the centre to the top.
inline constexpr double kPlanHalfSpan = 75;
inline constexpr double kPlanCentreY = 112;
// The pressure diagram's base line and the depth of its largest pressure.
inline constexpr double kDiagramBaseY = 220;
inline constexpr double kDiagramDepth = 50;

// Where the parts of a direction's drawing lie, in drawing units from its top left corner.
struct TDrawingLayout {
  TAxisScale Axis;
  double PlanCentreY = 0;
  double DiagramBaseY = 0;  // the base line of the pressure diagram
  double DiagramDepth = 0;  // depth of the largest pressure drawn
  double DimensionY = 0;    // the row of the dimension c
};

TDrawingLayout DrawingLayout(const TDirectionGeometry& geometry);

// The figure of a direction's drawing, which DirectionDrawing (drawings.h) describes: where its
// lines go and which part of the plan is pressed.
struct TDrawingFigure {
  TDrawingLayout Layout;
  double CentreX = 0;  // the plan's centre
  double CentreY = 0;
  double EdgeX = 0;    // the loaded edge, on the right
  double FarX = 0;     // the far edge
  double PlanTop = 0;  // the top of the plan's span, where the moment's arrow is drawn above
  double Base = 0;     // the pressure diagram's base line
  // The plan's outline, scaled: half its length along the axis and half its width across it.
  double HalfLength = 0;
  double HalfWidth = 0;
  // The zero-pressure line that the check gives, and the one that equilibrium gives.
  std::optional<double> ZeroX;
  std::optional<double> EquilibriumX;
  // The pressed part of the plan: all of it, or what lies right of PressedFromX; neither where
  // the line has passed the centre and no equilibrium line stands in.
  bool PressedWhole = false;
  std::optional<double> PressedFromX;
  // The largest pressure drawn, which is drawn kDiagramDepth deep.
  double Largest = 0;

  // The depth in drawing units at which a pressure q is drawn below the base line.
  double Depth(double q) const;
};

TDrawingFigure DrawingFigure(const TDirectionGeometry& geometry);

// The drawing's Chinese captions and its labels.
inline constexpr const char* kEquilibriumLineCaption = "平衡条件零应力线";
inline constexpr const char* kPastCentreCaption = "零应力线已越过基础中心";
// "全截面受压，c=… m（零应力线在基础以外）", with c as the sheet writes it.
std::string FullContactCaption(const TDirectionGeometry& geometry);
// "q=108 kPa".
std::string PressureLabel(const std::string& q);
// "c=2.5 m", or "c<0" for a line that does not cover the centre.
std::string DimensionLabel(const std::string& c);

// The square's slab under the mast, two panels side by side: the plan with the punching cone's
// base (or the strip sheared at the mast face) and the loaded trapezoid, and the section along the
// moment with the cone, the section I–I at the mast face and the basic combination's pressure.
inline constexpr double kPunchingWidth = 2 * kDrawingWidth;
inline constexpr double kPunchingHeight = kDrawingHeight;

// Where the punching drawing puts the slab, in the whole drawing's units: the plan's centre and
// scale in the left panel; in the right one the top face's centre, the scale (the same both ways,
// so that the cone's faces keep their 45°) and the base line of the pressure drawn under the slab.
struct TPunchingLayout {
  double PlanCentreX = 0;
  double PlanCentreY = 0;
  double PlanUnitsPerMetre = 1;
  double SectionTopCentreX = 0;
  double SectionTopCentreY = 0;
  double SectionUnitsPerMetre = 1;
  double PressureBaseY = 0;
  double PressureDepth = 0;  // depth of the largest pressure drawn
};

TPunchingLayout PunchingLayout(const TPunchingGeometry& geometry);

// The punching drawing's figure, which PunchingDrawing (drawings.h) describes: where its lines
// go. The plan is in the whole drawing's units, the section in
// its own panel's, whose left edge is at kDrawingWidth.
struct TPunchingFigure {
  TPunchingLayout Layout;
  // The plan: its centre, half the base's side, half the mast's and half the cone's base (neither
  // drawn past the base), and the section I–I at the mast face on the loaded side.
  double PlanX = 0;
  double PlanY = 0;
  double PlanHalf = 0;
  double PlanMastHalf = 0;
  double PlanConeHalf = 0;
  double PlanFaceX = 0;
  // The section: the slab's centre and half length, its top and bottom faces, the bars' level,
  // half the mast, the loaded edge and the mast face.
  double SectionX = 0;
  double SectionHalf = 0;
  double Top = 0;
  double Bottom = 0;
  double Bars = 0;
  double SectionMastHalf = 0;
  double EdgeX = 0;
  double FaceX = 0;
  // How far the cone's 45° faces run down and out from the mast's edges; past the base they end
  // at its side.
  double ConeRun = 0;
  // The pressure under the slab: its base line, where the pressed length ends, and the depths at
  // which the pressures at the loaded edge, at the section and at that end are drawn.
  double PressureBase = 0;
  double PressedEndX = 0;
  double EdgeDepth = 0;
  double SectionDepth = 0;
  double EndDepth = 0;
  // The dimension lines of h (far side) and h0 (loaded side), and the row of a1 under the pressure.
  double HX = 0;
  double H0X = 0;
  double CantileverY = 0;
};

TPunchingFigure PunchingFigure(const TPunchingGeometry& geometry);

// The punching drawing's captions.
inline constexpr const char* kPunchingPlanCaption = "平面：冲切锥体底面（虚线）及冲切荷载面积";
inline constexpr const char* kShearPlanCaption = "平面：柱边受剪的计算范围";
inline constexpr const char* kPunchingSectionCaption = "剖面：冲切锥体与柱边截面 I–I";
// "ab = 4.8 m ≥ b，冲切锥体超出基础底面", with ab as the derivation writes it.
std::string ConeOutsideCaption(const TPunchingGeometry& geometry);
// "=2.15 m", the value part of a length's label.
std::string MetresLabel(const std::string& length);
// The base as the code sheet draws its plan and section: its outline, the mast, h and h0, the
// cover, and the bars that suffice for every state (the largest of the states' mats).
struct TBaseGeometry {
  TBaseOutline Plan;             // the type's plan, centred, sides or arms along the axes (m)
  const char* SizeSymbol = "b";  // how the plan's overall size is named: "b", the circle's "d"
  double Size = 0;               // the plan's extent tip to tip along an axis: b, d (m)
  double Arm = 0;                // a, the width of a type's arms (m); 0 where it has none
  double Depth = 0;              // h (m)
  double Mast = 0;               // at (m); 0 where "code" does not give it
  double H0 = 0;                 // the h0 the checks used: the bottom mat's upper layer (m)
  double BarDistance = 0;        // h − h0, bottom face to the centre of that layer (m)
  // The concrete cover of the bottom mat (m); none where no bars were proposed.
  std::optional<double> Cover;
  std::string SizeText;
  std::string ArmText;
  std::string DepthText;
  std::string MastText;
  std::string H0Text;
  std::string CoverText;
  // "底部双向 C22@180", "每肢顶部 12C12"; empty where the checks proposed none.
  std::string BottomBars;
  std::string TopBars;
  double BottomSpacing = 0;  // m, for the plan's bars
  double TopSpacing = 0;
};

// The base of the cases the current codes checked, from the first that reached its checks; none
// where none did.
std::optional<TBaseGeometry> BaseGeometry(const std::vector<const TCaseRow*>& rows);

// "=164.48 kPa", the value part of a pressure's label.
std::string KilopascalLabel(const std::string& pressure);

}  // namespace cranebase::sheet
