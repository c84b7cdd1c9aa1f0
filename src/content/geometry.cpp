/*
 * Turns reported pressures and slab design results into the numbers that drawings are painted
 * from; it paints nothing itself. Data moves in two stages: a case row is reduced to a geometry in
 * metres and kPa with its texts, and that geometry is then scaled into a figure in drawing units
 * without going back to the row. Offsets count positive away from the load while drawing x grows
 * toward it, and OffsetToX is where that sign turns. BaseGeometry differs: it merges several rows
 * and stops at metres. No state is shared between calls.
 */
#include "content/geometry.h"

#include <algorithm>
#include <cmath>

#include "checks/foundation_type.h"
#include "checks/structural_checks.h"
#include "core/quantity.h"

namespace cranebase::sheet {

namespace {

// The plan turned by the direction's angle, so that the moment acts along +x, and how far it
// reaches across the axis.
TBaseOutline TurnedPlan(const TBaseOutline& plan, double degrees, double& halfWidth) {
  // The copy carries over the kind, radius and vertex count; the loop replaces only the vertices.
  // A circle returns as it came, since turning it changes nothing.
  TBaseOutline turned = plan;
  if (plan.Kind == TOutlineKind::okCircle) {
    halfWidth = plan.Radius;
    return turned;
  }
  // Turns by minus the angle, which brings the direction onto +x. At 45° the corner (2, 2) goes to
  // (2.83, 0) and (−2, 2) to (0, 2.83), so the half width becomes 2.83.
  const TDirectionCosines turn = DirectionCosines(degrees);
  halfWidth = 0;
  for (int i = 0; i < plan.VertexCount; ++i) {
    // Read from the original plan, because q.Y needs the old X, which q.X has by then replaced in
    // the copy.
    const TPlanPoint& p = plan.Vertices[static_cast<std::size_t>(i)];
    TPlanPoint& q = turned.Vertices[static_cast<std::size_t>(i)];
    q.X = ToDouble(p.X * turn.Cos + p.Y * turn.Sin);
    q.Y = ToDouble(p.Y * turn.Cos - p.X * turn.Sin);
    halfWidth = std::max(halfWidth, std::abs(q.Y));
  }
  return turned;
}

// The plan's extent along an axis, tip to tip: the bases are symmetric about their centre.
double PlanExtent(const TBaseOutline& plan) {
  if (plan.Kind == TOutlineKind::okCircle)
    return 2 * plan.Radius;
  double half = 0;
  for (int i = 0; i < plan.VertexCount; ++i) {
    const TPlanPoint& p = plan.Vertices[static_cast<std::size_t>(i)];
    // Takes the larger of the two axes, so it suits only an unturned plan: a square with corners
    // at ±2.5 gives 5, but turned by 45° it would give its diagonal.
    half = std::max({half, std::abs(p.X), std::abs(p.Y)});
  }
  return 2 * half;
}

}  // namespace

// The row must hold a read input, which is dereferenced untested, and the direction's index must
// belong to the row's own shape, as it selects the angle.
TDirectionGeometry DirectionGeometry(const TCaseRow& row, const TDirectionRow& direction) {
  const TFoundationInput& input = *row.Result.Input;
  const TFoundationType& type = FoundationType(row.Shape);
  TDirectionGeometry g;
  g.HalfLength = direction.EdgeDistance;
  g.Plan =
      TurnedPlan(type.Outline(input),
                 type.Directions()[static_cast<std::size_t>(direction.Index)].Degrees, g.HalfWidth);
  g.C = direction.C;
  g.Q = direction.Q;
  g.CIsPosition = direction.CIsPosition;
  g.FullContact = direction.FullContact;
  g.QMin = direction.QMin.value_or(0);
  g.Equilibrium = direction.Equilibrium;
  g.CText = direction.CText;
  g.QText = direction.QText;
  g.QMinText = direction.QMinText;
  g.EquilibriumCText = direction.EquilibriumCText;
  g.EquilibriumQText = direction.EquilibriumQText;
  return g;
}

std::optional<TPunchingGeometry> PunchingGeometry(const TCaseRow& row) {
  if (!row.CodeResult || !row.CodeResult->Structural || !row.Code ||
      !FoundationType(row.Shape).Code.SquareSlabDrawing)
    return std::nullopt;
  const TSlabDesign& slab = row.CodeResult->Structural->Slab;
  if (slab.Outcome != TSlabOutcome::soDesigned)
    return std::nullopt;
  const TPunchingDesign& punching = slab.Punching;
  const TBendingMoment& bending = slab.Bottom.Moment;
  // The basic combination's pressure in the direction of the greatest moment at the mast face.
  const TDirectionalPressure& governing = bending.Governing;
  const TFoundationInput& input = *row.Result.Input;
  TPunchingGeometry g;
  g.Side = input.SizeB;
  g.Depth = input.SizeH;
  g.H0 = punching.H0;
  g.Mast = punching.At;
  g.ConeBase = punching.Ab;
  g.ConeOutside = punching.ConeOutside;
  g.Cantilever = bending.A1;
  g.EdgePressure = governing.Peak;
  g.FarPressure = governing.FarPressure;
  g.PressedLength = governing.PressedDepth;
  // Depth is counted inward from the loaded edge and the mast face lies A1 inside it, so this is
  // the pressure at the face.
  g.SectionPressure = PressureAtDepth(governing, bending.A1);
  const std::string& separator = row.DecimalSeparator;
  const auto length = [&](double x) { return QuantityText(x, TQuantityKind::qkLength, separator); };
  const auto pressure = [&](double x) {
    return QuantityText(x, TQuantityKind::qkPressure, separator);
  };
  g.SideText = length(g.Side);
  g.DepthText = length(g.Depth);
  g.H0Text = length(g.H0);
  g.MastText = length(g.Mast);
  g.ConeBaseText = length(g.ConeBase);
  g.CantileverText = length(g.Cantilever);
  g.EdgePressureText = pressure(g.EdgePressure);
  g.SectionPressureText = pressure(g.SectionPressure);
  return g;
}

TAxisScale FitAxis(double left, double width, double halfLength) {
  TAxisScale axis;
  axis.CentreX = left + width / 2;
  // A span of 150 units for a half length of 2.5 m gives 30 units per metre. A half length of zero
  // would divide by zero, so the scale falls back to 1.
  axis.UnitsPerMetre = halfLength > 0 ? width / (2 * halfLength) : 1;
  return axis;
}

double OffsetToX(const TAxisScale& axis, double offset) {
  return axis.CentreX - offset * axis.UnitsPerMetre;
}

std::optional<double> ZeroLineX(const TAxisScale& axis, const TDirectionGeometry& geometry) {
  // An infinite or NaN offset is refused too, since it would pass straight into the drawing's
  // coordinates.
  if (geometry.FullContact || !geometry.CIsPosition || !std::isfinite(geometry.C))
    return std::nullopt;
  return OffsetToX(axis, geometry.C);
}

TDrawingLayout DrawingLayout(const TDirectionGeometry& geometry) {
  TDrawingLayout layout;
  layout.Axis = FitAxis(kDrawingWidth / 2 - kPlanHalfSpan, 2 * kPlanHalfSpan, geometry.HalfLength);
  layout.PlanCentreY = kPlanCentreY;
  layout.DiagramBaseY = kDiagramBaseY;
  layout.DiagramDepth = kDiagramDepth;
  // Comes to 292: below the deepest pressure at 270 and still inside the drawing's height of 330.
  layout.DimensionY = kDiagramBaseY + kDiagramDepth + 22;
  return layout;
}

double TDrawingFigure::Depth(double q) const {
  // The sign of q is kept. With Largest at 200, a pressure of 108 is drawn 27 deep; a non-finite
  // q, or no pressure at all, gives 0.
  return Largest > 0 && std::isfinite(q) ? kDiagramDepth * q / Largest : 0.0;
}

TDrawingFigure DrawingFigure(const TDirectionGeometry& g) {
  TDrawingFigure f;
  f.Layout = DrawingLayout(g);
  f.CentreX = f.Layout.Axis.CentreX;
  f.CentreY = f.Layout.PlanCentreY;
  // The loaded edge is at a negative offset, hence the minus: with a centre at 180 and a span of
  // 75 it lands at 255, and the far edge at 105.
  f.EdgeX = OffsetToX(f.Layout.Axis, -g.HalfLength);
  f.FarX = OffsetToX(f.Layout.Axis, g.HalfLength);
  f.PlanTop = f.CentreY - kPlanHalfSpan;
  f.Base = f.Layout.DiagramBaseY;
  const double s = f.Layout.Axis.UnitsPerMetre;
  f.HalfLength = g.HalfLength * s;
  f.HalfWidth = g.HalfWidth * s;
  f.ZeroX = ZeroLineX(f.Layout.Axis, g);
  if (g.Equilibrium)
    f.EquilibriumX = OffsetToX(f.Layout.Axis, g.Equilibrium->C);
  // The check's own line where it has one; the equilibrium's where the check's method cannot
  // follow the base past the centre.
  if (g.FullContact)
    f.PressedWhole = true;
  else if (f.ZeroX && !g.Equilibrium)
    f.PressedFromX = f.ZeroX;
  else if (f.EquilibriumX)
    f.PressedFromX = f.EquilibriumX;
  // Every pressure to be drawn must enter this maximum, or it would run deeper than kDiagramDepth.
  // Depth divides by it, so it has to be set before Depth is called.
  f.Largest = std::max(std::fabs(g.Q), g.FullContact ? std::fabs(g.QMin) : 0.0);
  if (g.Equilibrium)
    f.Largest = std::max(f.Largest, std::fabs(g.Equilibrium->Q));
  return f;
}

std::string FullContactCaption(const TDirectionGeometry& geometry) {
  return "全截面受压，c=" + geometry.CText + " m（零应力线在基础以外）";
}

std::string PressureLabel(const std::string& q) {
  return "q=" + q + " kPa";
}

std::string DimensionLabel(const std::string& c) {
  // A text such as "<0" is a bound and not a length, so it takes neither an equals sign nor a
  // unit.
  return c.starts_with('<') ? "c" + c : "c=" + c + " m";
}

namespace {

// The punching drawing's panels, each the size of a direction's drawing.
constexpr double kPunchingPlanHalf = 90;  // drawing units from the centre to an edge
constexpr double kPunchingPlanCentreY = 140;
constexpr double kSectionHalfWidth = 70;  // the slab's half length at most
constexpr double kSectionDepth = 100;     // the slab's thickness at most
constexpr double kSectionTopY = 80;
constexpr double kSectionDiagramDepth = 48;

}  // namespace

TPunchingLayout PunchingLayout(const TPunchingGeometry& g) {
  TPunchingLayout layout;
  layout.PlanCentreX = kDrawingWidth / 2;
  layout.PlanCentreY = kPunchingPlanCentreY;
  layout.PlanUnitsPerMetre = g.Side > 0 ? kPunchingPlanHalf / (g.Side / 2) : 1;
  layout.SectionTopCentreX = kDrawingWidth * 1.5;
  layout.SectionTopCentreY = kSectionTopY;
  // The tighter of the two limits wins: 5 m by 1.4 m allows 28 and 71.4, so 28 is used. Without
  // both sizes the scale keeps its default.
  if (g.Side > 0 && g.Depth > 0)
    layout.SectionUnitsPerMetre = std::min(2 * kSectionHalfWidth / g.Side, kSectionDepth / g.Depth);
  layout.PressureBaseY = kSectionTopY + g.Depth * layout.SectionUnitsPerMetre + 10;
  layout.PressureDepth = kSectionDiagramDepth;
  return layout;
}

TPunchingFigure PunchingFigure(const TPunchingGeometry& g) {
  TPunchingFigure f;
  f.Layout = PunchingLayout(g);
  const TPunchingLayout& layout = f.Layout;

  const double plan = layout.PlanUnitsPerMetre;
  f.PlanX = layout.PlanCentreX;
  f.PlanY = layout.PlanCentreY;
  f.PlanHalf = g.Side / 2 * plan;
  // The upper limit must not fall below zero, so Side may not be negative. A cone base wider than
  // the slab is drawn at the slab's edge.
  f.PlanMastHalf = std::clamp(g.Mast / 2 * plan, 0.0, f.PlanHalf);
  f.PlanConeHalf = std::clamp(g.ConeBase / 2 * plan, 0.0, f.PlanHalf);
  f.PlanFaceX = f.PlanX + f.PlanMastHalf;

  const double s = layout.SectionUnitsPerMetre;
  // The layout's x belongs to the whole drawing; taking off the left panel's width gives 180
  // within the section's own panel.
  f.SectionX = layout.SectionTopCentreX - kDrawingWidth;
  f.SectionHalf = g.Side / 2 * s;
  f.Top = layout.SectionTopCentreY;
  f.Bottom = f.Top + g.Depth * s;
  f.Bars = f.Top + std::clamp(g.H0, 0.0, g.Depth) * s;
  f.SectionMastHalf = std::clamp(g.Mast / 2 * s, 0.0, f.SectionHalf);
  f.EdgeX = f.SectionX + f.SectionHalf;
  f.FaceX = f.SectionX + f.SectionMastHalf;
  // One number serves as both the drop and the run of a 45° face. At 28 units per metre, h0 = 1.3
  // gives 36.4, used as it is while the slab leaves at least that much beside the mast.
  f.ConeRun = std::min(g.H0 * s, f.SectionHalf - f.SectionMastHalf);

  f.PressureBase = layout.PressureBaseY;
  const double largest =
      std::max({std::fabs(g.EdgePressure), std::fabs(g.SectionPressure), std::fabs(g.FarPressure)});
  const auto depth = [&](double q) {
    return largest > 0 && std::isfinite(q) ? layout.PressureDepth * q / largest : 0.0;
  };
  // Measured back from the loaded edge: 3 m pressed at 28 units per metre ends 84 units to its
  // left. The clamp keeps the end on the slab.
  f.PressedEndX = f.EdgeX - std::clamp(g.PressedLength, 0.0, g.Side) * s;
  f.EdgeDepth = depth(g.EdgePressure);
  f.SectionDepth = depth(g.SectionPressure);
  // Zero where the base has lifted off before the far edge.
  f.EndDepth = g.PressedLength >= g.Side ? depth(g.FarPressure) : 0.0;
  f.HX = f.SectionX - f.SectionHalf - 12;
  f.H0X = f.EdgeX + 12;
  f.CantileverY = f.PressureBase + layout.PressureDepth + 40;
  return f;
}

std::string ConeOutsideCaption(const TPunchingGeometry& geometry) {
  return "ab = " + geometry.ConeBaseText + " m ≥ b，冲切锥体超出基础底面";
}

// The first usable row, the first designed slab and the heaviest mat of each face are chosen
// independently, so they may come from different rows. The pointers refer into the rows, which
// must outlive the call.
std::optional<TBaseGeometry> BaseGeometry(const std::vector<const TCaseRow*>& rows) {
  const TCaseRow* first = nullptr;
  const TSlabDesign* designed = nullptr;
  const TBarDesign* bottom = nullptr;
  const TBarDesign* top = nullptr;
  for (const TCaseRow* row : rows) {
    if (!row->CodeResult || !row->Code || !row->Result.Input)
      continue;
    if (first == nullptr)
      first = row;
    const auto& structural = row->CodeResult->Structural;
    if (!structural || structural->Slab.Outcome != TSlabOutcome::soDesigned)
      continue;
    const TSlabDesign& slab = structural->Slab;
    if (designed == nullptr)
      designed = &slab;
    // The mats that suffice for every state: the heaviest of each face.
    const auto heavier = [](const TBarDesign* kept, const TBarDesign& bars) {
      // A mat with neither kind of bars is no candidate, so a chosen mat has at least one of them.
      // On equal steel the earlier row's mat is kept.
      const bool laid = bars.Bars || bars.ArmBars;
      return laid && (kept == nullptr || bars.AsProvided > kept->AsProvided);
    };
    if (heavier(bottom, slab.Bottom.Bars))
      bottom = &slab.Bottom.Bars;
    if (heavier(top, slab.Top.Bars))
      top = &slab.Top.Bars;
  }
  if (first == nullptr)
    return std::nullopt;
  const TFoundationInput& input = *first->Result.Input;
  const TCodeInput& code = *first->Code;
  const TFoundationType& type = FoundationType(first->Shape);
  TBaseGeometry g;
  g.Plan = type.Outline(input);
  g.SizeSymbol = type.Code.LengthSymbol;
  g.Size = PlanExtent(g.Plan);
  g.Arm = type.Code.ArmWidth != nullptr ? type.Code.ArmWidth(input) : 0;
  g.Depth = input.SizeH;
  g.Mast = code.Mast.value_or(0);
  // The h0 of the heaviest bottom mat (the upper layer); where no state designed the slab, the
  // codes' h − as.
  g.H0 = bottom != nullptr ? bottom->H0 : input.SizeH - code.BarDistance;
  // Derived back from the chosen h0, so that the two add up to h even where the mat's h0 differs
  // from the input's: 1.4 − 1.33 gives 0.07.
  g.BarDistance = input.SizeH - g.H0;
  const std::string& separator = first->DecimalSeparator;
  const auto length = [&](double x) { return QuantityText(x, TQuantityKind::qkLength, separator); };
  const auto spacing = [](const TBarDesign& bars) {
    // Relies on the selection above: without arm bars, Bars must be set. Dividing by 1000 turns a
    // spacing of 180 mm into 0.18 m.
    return (bars.ArmBars ? bars.ArmBars->Spacing : bars.Bars->Spacing) / 1000.0;
  };
  if (bottom != nullptr && designed != nullptr) {
    g.Cover = designed->Cover;
    g.CoverText = length(*g.Cover);
    g.BottomBars = MatText(code.Steel, *bottom, false);
    g.BottomSpacing = spacing(*bottom);
  }
  // Independent of the bottom mat; with no top mat the text stays empty and the spacing 0.
  if (top != nullptr) {
    g.TopBars = MatText(code.Steel, *top, true);
    g.TopSpacing = spacing(*top);
  }
  g.SizeText = length(g.Size);
  g.ArmText = length(g.Arm);
  g.DepthText = length(g.Depth);
  g.MastText = length(g.Mast);
  g.H0Text = length(g.H0);
  return g;
}

std::string MetresLabel(const std::string& length) {
  return "=" + length + " m";
}

std::string KilopascalLabel(const std::string& pressure) {
  return "=" + pressure + " kPa";
}

}  // namespace cranebase::sheet
