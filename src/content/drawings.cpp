#include "content/drawings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cranebase::sheet {
namespace {

using drawing::TBox;
using drawing::TDrawingDescription;
using drawing::TFill;
using drawing::THorizontalAnchor;
using drawing::TPen;
using drawing::TPoint;
using drawing::TShape;
using drawing::TTextPlace;
using drawing::TVerticalAnchor;

using drawing::At;
using drawing::kBottom;
using drawing::kCentre;
using drawing::kLeft;
using drawing::kMiddle;
using drawing::kRight;
using drawing::kTop;

// How far a text stands off a line that it names or keeps clear of: the line's clearance, so that
// the text's box just touches it.
constexpr double kOff = drawing::kLineClearance;

// The type's plan in drawing units, the moment acting toward +x.
TShape PlanShape(const TDirectionGeometry& g, const TDrawingFigure& f) {
  const double s = f.Layout.Axis.UnitsPerMetre;
  if (g.Plan.Kind == TOutlineKind::okCircle)
    return TShape::Ellipse({f.CentreX, f.CentreY}, f.HalfLength, f.HalfWidth);
  std::vector<TPoint> points;
  for (int i = 0; i < g.Plan.VertexCount; ++i) {
    const TPlanPoint& p = g.Plan.Vertices[static_cast<std::size_t>(i)];
    points.push_back({f.CentreX + p.X * s, f.CentreY - p.Y * s});
  }
  return TShape::Polygon(std::move(points));
}

// The dimension c from the centre to a zero-pressure line, below the pressure diagram, with its
// extension line down from the diagram's base line; its value above the dimension line between
// the lines where it fits, otherwise beside it.
void AddOffsetDimension(TDrawingDescription& d, const TDrawingFigure& f, double lineX,
                        const std::string& c) {
  const double y = f.Layout.DimensionY;
  const double cx = f.CentreX;
  d.AddLine({lineX, f.Base + 2}, {lineX, y + 4}, TPen::pnThin, true);
  d.AddDimension({lineX, y}, {cx, y});
  const double right = std::max(lineX, cx);
  const double left = std::min(lineX, cx);
  d.AddText(drawing::Label(
      DimensionLabel(c),
      {At((lineX + cx) / 2, y - kOff, kCentre, kBottom), At(right + 4, y - kOff, kLeft, kBottom),
       At(left - 4, y - kOff, kRight, kBottom), At(right + 4, y + kOff, kLeft, kTop)}));
}

}  // namespace

TDrawingDescription DirectionDrawing(const TDirectionSection& direction) {
  const TDirectionGeometry& g = direction.Geometry;
  const TDrawingFigure f = DrawingFigure(g);
  const double cx = f.CentreX;
  const double cy = f.CentreY;
  const double edgeX = f.EdgeX;
  const double farX = f.FarX;
  const double planTop = f.PlanTop;
  const double base = f.Base;
  TDrawingDescription d;
  d.Width = kDrawingWidth;
  d.Height = kDrawingHeight;
  d.AddText(drawing::Caption(direction.Title, {At(kDrawingWidth / 2, 12, kCentre)}));

  // The plan with its pressed part shaded: all of it, or the part on the loaded side of the line.
  const TShape plan = PlanShape(g, f);
  if (f.PressedWhole) {
    d.AddHatch(plan, std::nullopt);
  } else if (f.PressedFromX) {
    const TBox bounds = plan.Bounds().Grown(2);
    d.AddHatch(plan, TBox{*f.PressedFromX, bounds.Top, std::max(*f.PressedFromX, bounds.Right),
                          bounds.Bottom});
  }
  d.AddShape(plan, TPen::pnOutline);
  d.AddLine({farX - 12, cy}, {edgeX + 12, cy}, TPen::pnCentre);
  d.AddLine({cx, planTop - 8}, {cx, base + 4}, TPen::pnCentre, true);
  // The moment acts toward the loaded edge on the right.
  const double arrowY = planTop - 4;
  d.AddArrow({edgeX + 8, arrowY}, {edgeX + 44, arrowY});
  d.AddText(drawing::Label("M", {At(edgeX + 26, arrowY - kOff, kCentre, kBottom)}));

  // The pressure along the axis, drawn downward from the base line.
  d.AddLine({farX, base}, {edgeX, base}, TPen::pnThin);
  if (g.FullContact) {
    d.AddShape(TShape::Polygon({{farX, base},
                                {edgeX, base},
                                {edgeX, base + f.Depth(g.Q)},
                                {farX, base + f.Depth(g.QMin)}}),
               TPen::pnOutline, TFill::flPressed);
    d.AddText(drawing::Label(PressureLabel(g.QText), {At(edgeX + 4, base + f.Depth(g.Q) / 2)}));
    d.AddText(drawing::Subscripted("q", "min", "=" + g.QMinText + " kPa",
                                   {At(farX - 4, base + f.Depth(g.QMin) / 2, kRight)}));
    d.AddText(drawing::Caption(FullContactCaption(g),
                               {At(kDrawingWidth / 2, f.Layout.DimensionY, kCentre)}));
  } else if (f.ZeroX) {
    d.AddShape(TShape::Polygon({{*f.ZeroX, base}, {edgeX, base}, {edgeX, base + f.Depth(g.Q)}}),
               TPen::pnOutline, TFill::flPressed);
    d.AddText(drawing::Label(PressureLabel(g.QText), {At(edgeX + 4, base + f.Depth(g.Q) / 2)}));
    // c from the centre to the line, on the far side when c > 0.
    AddOffsetDimension(d, f, *f.ZeroX, g.CText);
  }
  if (f.ZeroX)
    d.AddLine({*f.ZeroX, planTop - 6}, {*f.ZeroX, base + 2}, TPen::pnZeroLine, true);
  if (f.EquilibriumX) {
    const double x = *f.EquilibriumX;
    const double qDepth = f.Depth(g.Equilibrium->Q);
    d.AddShape(TShape::Polygon({{x, base}, {edgeX, base}, {edgeX, base + qDepth}}),
               TPen::pnEquilibrium);
    d.AddLine({x, planTop - 6}, {x, base + 2}, TPen::pnEquilibrium, true);
    // Where the check gives no line, the equilibrium line is the one dimensioned.
    if (!f.ZeroX)
      AddOffsetDimension(d, f, x, g.EquilibriumCText);
    // Between the plan and the diagram beside the line; else beside another line that it keeps
    // clear of, the centre line or the check's line.
    const double y = (cy + kPlanHalfSpan + base) / 2;
    std::vector<TTextPlace> places = {At(x + 4, y), At(x - 4, y, kRight)};
    for (const TBox& line : d.KeepClear) {
      places.push_back(At(line.Right + 1, y));
      places.push_back(At(line.Left - 1, y, kRight));
    }
    d.AddText(drawing::Caption(kEquilibriumLineCaption, std::move(places)));
    // The equilibrium's q below its own diagram, and below the check's q where they would meet.
    std::vector<TTextPlace> below;
    for (double depth = qDepth + 10; depth < kDiagramDepth + 60; depth += 6)
      below.push_back(At(edgeX + 4, base + depth));
    d.AddText(drawing::Label(PressureLabel(g.EquilibriumQText), std::move(below)));
  }
  if (!f.ZeroX && !f.EquilibriumX && !g.FullContact)
    d.AddText(drawing::Caption(kPastCentreCaption, {At(kDrawingWidth / 2, base + 20, kCentre)}));
  drawing::PlaceTexts(d);
  return d;
}

TDrawingDescription DirectionsDrawing(const std::vector<TDirectionSection>& directions) {
  TDrawingDescription d;
  d.Width = kDrawingWidth * static_cast<double>(std::max<std::size_t>(1, directions.size()));
  d.Height = kDrawingHeight;
  for (std::size_t i = 0; i < directions.size(); ++i)
    d.Insert(DirectionDrawing(directions[i]), kDrawingWidth * static_cast<double>(i), 0);
  return d;
}

namespace {

// The plan: the base, the mast, the cone's base at the bars' level (GB 50007-2011 8.2.8) and the
// trapezoid Al whose ground pressure punches; or, where the cone leaves the base, the strip from
// the mast face to the loaded edge that the shear check of 8.2.9 takes.
TDrawingDescription PunchingPlan(const TPunchingGeometry& g, const TPunchingFigure& f) {
  TDrawingDescription d;
  d.Width = kDrawingWidth;
  d.Height = kDrawingHeight;
  const double cx = f.PlanX;
  const double cy = f.PlanY;
  const double r = f.PlanHalf;
  const double mast = f.PlanMastHalf;
  const double cone = f.PlanConeHalf;
  const double faceX = f.PlanFaceX;
  d.AddText(drawing::Caption(g.ConeOutside ? kShearPlanCaption : kPunchingPlanCaption,
                             {At(cx, 12, kCentre)}));
  if (g.ConeOutside) {
    d.AddHatch(TShape::Rectangle({faceX, cy - r, cx + r, cy + r}), std::nullopt);
  } else {
    d.AddHatch(
        TShape::Polygon(
            {{cx + r, cy - r}, {cx + r, cy + r}, {cx + cone, cy + cone}, {cx + cone, cy - cone}}),
        std::nullopt);
  }
  d.AddShape(TShape::Rectangle({cx - r, cy - r, cx + r, cy + r}), TPen::pnOutline);
  if (!g.ConeOutside)
    d.AddShape(TShape::Rectangle({cx - cone, cy - cone, cx + cone, cy + cone}), TPen::pnHidden);
  d.AddShape(TShape::Rectangle({cx - mast, cy - mast, cx + mast, cy + mast}), TPen::pnOutline,
             TFill::flMast);
  // The centre lines run past the base, where the mast's dimension may stand.
  d.AddLine({cx - r - 10, cy}, {cx + r + 10, cy}, TPen::pnCentre, true);
  d.AddLine({cx, cy - r - 10}, {cx, cy + r + 10}, TPen::pnCentre, true);
  // The section I–I at the mast face on the loaded side, where 8.2.11 takes the moment.
  d.AddLine({faceX, cy - r - 16}, {faceX, cy + r + 8}, TPen::pnSection, true);
  d.AddArrow({cx + r + 8, cy - r - 4}, {cx + r + 44, cy - r - 4});
  d.AddText(drawing::Label("M", {At(cx + r + 26, cy - r - 4 - kOff, kCentre, kBottom)}));
  d.AddText(drawing::Label("I", {At(faceX, cy - r - 16 - kOff, kCentre, kBottom)}));
  if (!g.ConeOutside && cone < r) {
    // Beside the plan, with a leader into the trapezoid, which may be too narrow for a letter.
    const TPoint inside{cx + (r + cone) / 2, cy - (r + cone) / 4};
    const TPoint label{cx + r + 14, cy - r / 2 - 6};
    d.AddLine(inside, {label.X - 2, label.Y + 2}, TPen::pnThin);
    d.AddText(drawing::Subscripted("A", "l", "", {At(label.X, label.Y)}));
  }

  // The dimensions under the plan: the mast, the cone's base, the side; each value between the
  // extension lines where it fits, else beyond the plan's side.
  double lane = cy + r + 24;
  const auto dimension = [&](double half, const char* symbol, const char* subscript,
                             const std::string& value, double from) {
    for (const double x : {cx - half, cx + half})
      d.AddLine({x, from + 2}, {x, lane + 4}, TPen::pnThin, true);
    d.AddDimension({cx - half, lane}, {cx + half, lane});
    d.AddText(drawing::Subscripted(
        symbol, subscript, MetresLabel(value),
        {At(cx, lane - kOff, kCentre, kBottom), At(cx + r + 6, lane - kOff, kLeft, kBottom),
         At(cx - r - 6, lane - kOff, kRight, kBottom)}));
    lane += 24;
  };
  dimension(mast, "a", "t", g.MastText, cy + mast);
  if (!g.ConeOutside)
    dimension(cone, "a", "b", g.ConeBaseText, cy + cone);
  dimension(r, "b", "", g.SideText, cy + r);
  // Below the dimensions, where no extension line runs.
  if (g.ConeOutside)
    d.AddText(drawing::Caption(ConeOutsideCaption(g), {At(cx, lane - 9, kCentre)}));
  drawing::PlaceTexts(d);
  return d;
}

// The section along the moment, in its panel's own units: the slab with the mast on it, the bars'
// level, the cone's 45° faces from the mast's edges down to the bars, the section I–I at the mast
// face with the cantilever a1, and under the base the basic combination's pressure along a side,
// zero where the base has lifted off.
TDrawingDescription PunchingSection(const TPunchingGeometry& g, const TPunchingFigure& f) {
  TDrawingDescription d;
  d.Width = kDrawingWidth;
  d.Height = kDrawingHeight;
  const double cx = f.SectionX;
  const double half = f.SectionHalf;
  const double top = f.Top;
  const double bottom = f.Bottom;
  const double bars = f.Bars;
  const double mast = f.SectionMastHalf;
  const double edgeX = f.EdgeX;
  const double faceX = f.FaceX;
  const double base = f.PressureBase;
  const double diagram = f.Layout.PressureDepth;
  const double run = f.ConeRun;
  d.AddText(drawing::Caption(kPunchingSectionCaption, {At(cx, 12, kCentre)}));

  d.AddShape(TShape::Rectangle({cx - half, top, edgeX, bottom}), TPen::pnOutline);
  d.AddShape(TShape::Rectangle({cx - mast, top - 32, faceX, top}), TPen::pnOutline, TFill::flMast);
  d.AddLine({cx - half + 3, bars}, {edgeX - 3, bars}, TPen::pnHidden);
  d.AddLine({cx - mast, top}, {cx - mast - run, top + run}, TPen::pnThin);
  d.AddLine({faceX, top}, {faceX + run, top + run}, TPen::pnThin);
  d.AddLine({cx, top - 40}, {cx, base + 4}, TPen::pnCentre, true);
  d.AddLine({faceX, top - 40}, {faceX, base + diagram + 8}, TPen::pnSection, true);
  d.AddArrow({edgeX + 8, top - 36}, {edgeX + 44, top - 36});
  // The pressure, drawn downward from the base line.
  d.AddLine({cx - half, base}, {edgeX, base}, TPen::pnThin);
  d.AddShape(TShape::Polygon({{f.PressedEndX, base},
                              {edgeX, base},
                              {edgeX, base + f.EdgeDepth},
                              {f.PressedEndX, base + f.EndDepth}}),
             TPen::pnOutline, TFill::flPressed);
  d.AddLine({faceX, base}, {faceX, base + f.SectionDepth}, TPen::pnThin);
  d.AddText(drawing::Label("M", {At(edgeX + 26, top - 36 - kOff, kCentre, kBottom)}));
  d.AddText(drawing::Label("I", {At(faceX, top - 40 - kOff, kCentre, kBottom)}));

  // h on the far side, h0 on the loaded side.
  const double hX = f.HX;
  const double h0X = f.H0X;
  d.AddLine({cx - half - 2, top}, {hX - 4, top}, TPen::pnThin);
  d.AddLine({cx - half - 2, bottom}, {hX - 4, bottom}, TPen::pnThin);
  d.AddDimension({hX, top}, {hX, bottom});
  d.AddLine({edgeX + 2, top}, {h0X + 4, top}, TPen::pnThin);
  d.AddLine({edgeX + 2, bars}, {h0X + 4, bars}, TPen::pnThin);
  d.AddDimension({h0X, top}, {h0X, bars});
  d.AddText(drawing::Label("h" + MetresLabel(g.DepthText),
                           {At(hX - 6, (top + bottom) / 2, kRight), At(cx - half, top - 12)}));
  d.AddText(drawing::Subscripted("h", "0", MetresLabel(g.H0Text),
                                 {At(h0X + 6, (top + bars) / 2),
                                  At(edgeX - 4, bottom + 2 - (bottom - bars) / 2 - 14, kRight)}));

  // The pressures: at the loaded edge beside the diagram, else under it inside the extension line
  // of a1; at the section under the diagram on either side of the section line.
  std::vector<TTextPlace> edgePlaces = {At(edgeX + 4, base + f.EdgeDepth / 2)};
  for (double below = f.EdgeDepth + 10; below < diagram + 30; below += 6)
    edgePlaces.push_back(At(edgeX - 4, base + below, kRight));
  d.AddText(
      drawing::Subscripted("p", "max", KilopascalLabel(g.EdgePressureText), std::move(edgePlaces)));
  std::vector<TTextPlace> sectionPlaces;
  for (double below = f.SectionDepth + 10; below < diagram + 40; below += 6) {
    sectionPlaces.push_back(At(faceX - 4, base + below, kRight));
    sectionPlaces.push_back(At(faceX + 4, base + below));
  }
  d.AddText(drawing::Label("p" + KilopascalLabel(g.SectionPressureText), std::move(sectionPlaces)));

  // The cantilever a1 from the section to the loaded edge.
  const double lane = f.CantileverY;
  d.AddLine({edgeX, base + f.EdgeDepth + 2}, {edgeX, lane + 4}, TPen::pnThin, true);
  d.AddLine({faceX, base + diagram + 8}, {faceX, lane + 4}, TPen::pnThin, true);
  d.AddDimension({faceX, lane}, {edgeX, lane});
  d.AddText(drawing::Subscripted("a", "1", MetresLabel(g.CantileverText),
                                 {At((faceX + edgeX) / 2, lane - kOff, kCentre, kBottom),
                                  At(edgeX + 6, lane), At(faceX - 6, lane, kRight)}));
  drawing::PlaceTexts(d);
  return d;
}

}  // namespace

TDrawingDescription PunchingDrawing(const TPunchingGeometry& geometry) {
  const TPunchingFigure figure = PunchingFigure(geometry);
  TDrawingDescription d;
  d.Width = kPunchingWidth;
  d.Height = kPunchingHeight;
  d.Insert(PunchingPlan(geometry, figure), 0, 0);
  d.Insert(PunchingSection(geometry, figure), kDrawingWidth, 0);
  return d;
}

namespace {

// The plan's bars of one direction, x = const lines clipped to the base: the spans of the base
// along y at a given x from the centre. A bar on an edge parallel to it (the cross's arm at
// x = ±a/2) belongs to the part nearer the centre, so the line is taken a hair inward.
std::vector<std::pair<double, double>> PlanSpans(const TBaseGeometry& g, double x) {
  const TBaseOutline& plan = g.Plan;
  if (plan.Kind == TOutlineKind::okCircle) {
    const double half = std::sqrt(std::max(0.0, plan.Radius * plan.Radius - x * x));
    return {{-half, half}};
  }
  const double at = x - (x > 0 ? 1 : x < 0 ? -1 : 0) * 1e-9 * g.Size;
  // Where the line crosses the edges, in order along y: inside between each pair.
  std::vector<double> crossings;
  for (int i = 0; i < plan.VertexCount; ++i) {
    const TPlanPoint& p = plan.Vertices[static_cast<std::size_t>(i)];
    const TPlanPoint& q =
        plan.Vertices[static_cast<std::size_t>(i + 1 == plan.VertexCount ? 0 : i + 1)];
    if ((p.X < at) != (q.X < at))
      crossings.push_back(p.Y + (at - p.X) / (q.X - p.X) * (q.Y - p.Y));
  }
  std::sort(crossings.begin(), crossings.end());
  std::vector<std::pair<double, double>> spans;
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
    spans.emplace_back(crossings[i], crossings[i + 1]);
  return spans;
}

// The outline of the base in the plan, scaled about (cx, cy), y upward.
TShape PlanOutline(const TBaseGeometry& g, double cx, double cy, double scale) {
  if (g.Plan.Kind == TOutlineKind::okCircle) {
    const double r = g.Plan.Radius * scale;
    return TShape::Ellipse({cx, cy}, r, r);
  }
  std::vector<TPoint> points;
  for (int i = 0; i < g.Plan.VertexCount; ++i) {
    const TPlanPoint& p = g.Plan.Vertices[static_cast<std::size_t>(i)];
    points.push_back({cx + p.X * scale, cy - p.Y * scale});
  }
  return TShape::Polygon(std::move(points));
}

constexpr const char* kBasePlanCaption = "基础平面";
constexpr const char* kBaseSectionCaption = "基础剖面";
constexpr double kBasePanelHalf = 110;  // drawing units from the plan's centre to its edge

// The plan: the base's outline, the bottom mat in both directions, the mast, the sizes.
TDrawingDescription BasePlan(const TBaseGeometry& g) {
  TDrawingDescription d;
  d.Width = kDrawingWidth;
  d.Height = kDrawingHeight;
  const double cx = kDrawingWidth / 2;
  const double cy = 140;
  const double scale = kBasePanelHalf / (g.Size / 2);
  d.AddText(drawing::Caption(kBasePlanCaption, {At(cx, 12, kCentre)}));
  if (g.BottomSpacing > 0) {
    // The bars from the centre out at their spacing, both ways, as the mat is laid.
    const double r = g.Size / 2;
    for (double x = 0; x < r; x += g.BottomSpacing) {
      for (const double at : x == 0 ? std::vector<double>{0} : std::vector<double>{-x, x}) {
        for (const auto& [from, to] : PlanSpans(g, at)) {
          d.AddLine({cx + at * scale, cy + from * scale}, {cx + at * scale, cy + to * scale},
                    TPen::pnThin);
          d.AddLine({cx + from * scale, cy + at * scale}, {cx + to * scale, cy + at * scale},
                    TPen::pnThin);
        }
      }
    }
  }
  d.AddShape(PlanOutline(g, cx, cy, scale), TPen::pnOutline);
  if (g.Mast > 0) {
    const double m = g.Mast / 2 * scale;
    d.AddShape(TShape::Rectangle({cx - m, cy - m, cx + m, cy + m}), TPen::pnOutline, TFill::flMast);
  }
  const double r = kBasePanelHalf;
  d.AddLine({cx - r - 10, cy}, {cx + r + 10, cy}, TPen::pnCentre, true);
  d.AddLine({cx, cy - r - 10}, {cx, cy + r + 10}, TPen::pnCentre, true);
  double lane = cy + r + 18;
  for (const double x : {cx - r, cx + r})
    d.AddLine({x, cy + 2}, {x, lane + 4}, TPen::pnThin, true);
  d.AddDimension({cx - r, lane}, {cx + r, lane});
  d.AddText(drawing::Label(std::string(g.SizeSymbol) + MetresLabel(g.SizeText),
                           {At(cx, lane - kOff, kCentre, kBottom)}));
  if (g.Arm > 0) {
    const double w = g.Arm / 2 * scale;
    d.AddText(drawing::Label(
        "a" + MetresLabel(g.ArmText),
        {At(cx + r - 4, cy - w - kOff, kRight, kBottom), At(cx + w + 4, cy - r + 12)}));
  }
  if (!g.BottomBars.empty())
    d.AddText(drawing::Caption(g.BottomBars, {At(cx, lane + 20, kCentre)}));
  drawing::PlaceTexts(d);
  return d;
}

// The section through the centre: the slab with the mast on it, the top and bottom mats with
// their labels, h, h0 and the cover.
TDrawingDescription BaseSection(const TBaseGeometry& g) {
  TDrawingDescription d;
  d.Width = kDrawingWidth;
  d.Height = kDrawingHeight;
  const double cx = kDrawingWidth / 2 - 20;
  const double half = 120;
  const double scale = half / (g.Size / 2);
  // True to scale where the slab is not too thin to read, else drawn deeper.
  const double depth = std::clamp(g.Depth * scale, 50.0, 140.0);
  const double unit = depth / g.Depth;  // vertical units per metre
  const double top = 110;
  const double bottom = top + depth;
  // The bars stand at least a pen's clearance off the faces, whatever the scale.
  const double bars = bottom - std::max(g.BarDistance * unit, 6.0);
  const double topBars = top + std::max(g.BarDistance * unit, 6.0);
  d.AddText(drawing::Caption(kBaseSectionCaption, {At(cx, 12, kCentre)}));
  d.AddShape(TShape::Rectangle({cx - half, top, cx + half, bottom}), TPen::pnOutline);
  if (g.Mast > 0) {
    const double m = g.Mast / 2 * scale;
    d.AddShape(TShape::Rectangle({cx - m, top - 40, cx + m, top}), TPen::pnOutline, TFill::flMast);
  }
  d.AddLine({cx, top - 48}, {cx, bottom + 8}, TPen::pnCentre, true);
  if (!g.BottomBars.empty())
    d.AddLine({cx - half + 4, bars}, {cx + half - 4, bars}, TPen::pnOutline, true);
  if (!g.TopBars.empty())
    d.AddLine({cx - half + 4, topBars}, {cx + half - 4, topBars}, TPen::pnOutline, true);
  // h and h0 on the right, the cover on the left.
  const double hX = cx + half + 40;
  const double h0X = cx + half + 14;
  d.AddLine({cx + half + 2, top}, {hX + 4, top}, TPen::pnThin);
  d.AddLine({cx + half + 2, bottom}, {hX + 4, bottom}, TPen::pnThin);
  d.AddLine({cx + half + 2, bars}, {h0X + 4, bars}, TPen::pnThin);
  d.AddDimension({hX, top}, {hX, bottom});
  d.AddDimension({h0X, top}, {h0X, bars});
  d.AddText(drawing::Label("h" + MetresLabel(g.DepthText),
                           {At(hX + 6, (top + bottom) / 2), At(hX, bottom + 6, kCentre, kTop)}));
  d.AddText(drawing::Subscripted(
      "h", "0", MetresLabel(g.H0Text),
      {At(h0X - 4, top - 6, kCentre, kBottom), At(h0X + 6, top - 18, kLeft, kBottom)}));
  // The labels of the mats, below the slab and above it beside the mast.
  if (!g.BottomBars.empty()) {
    d.AddText(drawing::Caption(
        g.BottomBars, {At(cx, bottom + 8, kCentre, kTop), At(cx - half, bottom + 8, kLeft, kTop)}));
  }
  if (!g.TopBars.empty()) {
    d.AddText(drawing::Caption(g.TopBars, {At(cx - half, top - 6, kLeft, kBottom),
                                           At(cx - half, top - 22, kLeft, kBottom)}));
  }
  if (g.Cover) {
    d.AddText(drawing::Label(
        "c" + MetresLabel(g.CoverText),
        {At(cx - half, bottom + 34, kLeft, kTop), At(cx + half, bottom + 34, kRight, kTop)}));
  }
  drawing::PlaceTexts(d);
  return d;
}

}  // namespace

TDrawingDescription BaseDrawing(const TBaseGeometry& geometry) {
  TDrawingDescription d;
  d.Width = 2 * kDrawingWidth;
  d.Height = kDrawingHeight;
  d.Insert(BasePlan(geometry), 0, 0);
  d.Insert(BaseSection(geometry), kDrawingWidth, 0);
  return d;
}

}  // namespace cranebase::sheet
