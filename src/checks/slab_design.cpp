#include "checks/slab_design.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "checks/foundation_type.h"
#include "core/arithmetic.h"
#include "core/golden_section.h"

namespace cranebase {

namespace {

// N/mm² to kPa.
constexpr int kKiloPascalPerMegaPascal = 1000;
// m² to mm².
constexpr int kSquareMillimetresPerSquareMetre = 1000000;
// m to mm.
constexpr int kMillimetresPerMetre = 1000;

const TCodeGeometry& GeometryOf(const TFoundationInput& input) {
  return FoundationType(input.Shape).Code;
}

Ext Larger(Ext a, Ext b) {
  return a < b ? b : a;
}

Ext Smaller(Ext a, Ext b) {
  return b < a ? b : a;
}

struct TExtPoint {
  Ext X;
  Ext Y;
};

// A convex polygon, and room for the one vertex that clipping at a line may add.
struct TExtPolygon {
  std::array<TExtPoint, kMaxRegionVertices + 1> Points{};
  int Count = 0;
};

// ∫1, ∫x, ∫y, ∫x², ∫xy, ∫y² over a part.
struct TAreaMoments {
  Ext Area;
  Ext X;
  Ext Y;
  Ext XX;
  Ext XY;
  Ext YY;
};

// By Green's theorem over the edges of a counter-clockwise polygon.
TAreaMoments PolygonMoments(const TExtPolygon& polygon) {
  TAreaMoments m{};
  for (int i = 0; i < polygon.Count; ++i) {
    const TExtPoint& p = polygon.Points[i];
    const TExtPoint& q = polygon.Points[i + 1 == polygon.Count ? 0 : i + 1];
    const Ext cross = p.X * q.Y - q.X * p.Y;
    m.Area += cross;
    m.X += (p.X + q.X) * cross;
    m.Y += (p.Y + q.Y) * cross;
    m.XX += (p.X * p.X + p.X * q.X + q.X * q.X) * cross;
    m.YY += (p.Y * p.Y + p.Y * q.Y + q.Y * q.Y) * cross;
    m.XY += (p.X * q.Y + 2 * p.X * p.Y + 2 * q.X * q.Y + q.X * p.Y) * cross;
  }
  m.Area /= 2;
  m.X /= 6;
  m.Y /= 6;
  m.XX /= 12;
  m.YY /= 12;
  m.XY /= 24;
  return m;
}

// The pressure of one direction as a linear function of s = x·cos + y·sin, the distance along
// the axis direction from the centre: p = Alpha + Beta·s where s ≥ Zero, nothing below. The
// loaded extreme lies at half the extent, the bases being symmetric about their centre.
struct TLinearPressure {
  Ext Cos;
  Ext Sin;
  Ext Alpha;
  Ext Beta;
  Ext Zero;
};

TLinearPressure LinearPressureOf(const TDirectionalPressure& pressure) {
  const TDirectionCosines direction = DirectionCosines(pressure.AxisDegrees);
  const Ext highest = static_cast<Ext>(pressure.Extent) / 2;
  const Ext slope =
      Div(static_cast<Ext>(pressure.Peak) - pressure.FarPressure, pressure.PressedDepth);
  return {direction.Cos, direction.Sin, pressure.Peak - slope * highest, slope,
          highest - pressure.PressedDepth};
}

Ext AlongAxis(const TLinearPressure& pressure, Ext x, Ext y) {
  return x * pressure.Cos + y * pressure.Sin;
}

// The part of a convex polygon that the ground presses, s ≥ Zero.
TExtPolygon PressedPart(const TExtPolygon& polygon, const TLinearPressure& pressure) {
  TExtPolygon part;
  for (int i = 0; i < polygon.Count; ++i) {
    const TExtPoint& p = polygon.Points[i];
    const TExtPoint& q = polygon.Points[i + 1 == polygon.Count ? 0 : i + 1];
    const Ext fp = AlongAxis(pressure, p.X, p.Y) - pressure.Zero;
    const Ext fq = AlongAxis(pressure, q.X, q.Y) - pressure.Zero;
    if (fp >= 0)
      part.Points[part.Count++] = p;
    if ((fp > 0 && fq < 0) || (fp < 0 && fq > 0)) {
      const Ext t = Div(fp, fp - fq);
      part.Points[part.Count++] = {p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y)};
    }
  }
  return part;
}

// ∫x^k·2√(r² − x²) dx from x1 to x2 (k = 0, 1, 2), added to the moments: the disc's chords, from
// the antiderivatives (x·S + r²·asin(x/r))/2, −S³/3 and (x·(2x² − r²)·S + r⁴·asin(x/r))/8,
// S = √(r² − x²).
void AddDiscChords(Ext r, Ext x1, Ext x2, TAreaMoments& m) {
  if (!(x2 > x1))
    return;
  struct TAntiderivatives {
    Ext K0;
    Ext K1;
    Ext K2;
  };
  const auto at = [r](Ext x) {
    Ext ratio = Div(x, r);
    ratio = ratio > 1 ? Ext(1) : (ratio < -1 ? Ext(-1) : ratio);
    const Ext radicand = r * r - x * x;
    const Ext root = radicand > 0 ? Sqrt(radicand) : Ext{};
    const Ext arc = ArcSin(ratio);
    return TAntiderivatives{(x * root + r * r * arc) / 2, -root * root * root / 3,
                            (x * (2 * x * x - r * r) * root + r * r * r * r * arc) / 8};
  };
  const TAntiderivatives lower = at(x1);
  const TAntiderivatives upper = at(x2);
  m.Area += 2 * (upper.K0 - lower.K0);
  m.X += 2 * (upper.K1 - lower.K1);
  m.XX += 2 * (upper.K2 - lower.K2);
}

// The same with the wedge's chord 2|x|, x1 and x2 of one sign.
void AddWedgeChords(Ext x1, Ext x2, TAreaMoments& m) {
  if (!(x2 > x1))
    return;
  const Ext sign = x1 >= 0 ? Ext(1) : Ext(-1);
  m.Area += sign * (x2 * x2 - x1 * x1);
  m.X += sign * 2 * (Cube(x2) - Cube(x1)) / 3;
  m.XX += sign * (Fourth(x2) - Fourth(x1)) / 2;
}

// The disc's part between x1 and x2 (both of one sign), within the wedge |y| ≤ |x| where asked:
// the wedge's sides meet the circle at |x| = r/√2, the chord 2|x| inside and the disc's beyond.
// Symmetric about the x axis, so ∫y and ∫xy vanish; ∫y² is not needed along x.
TAreaMoments DiscPartMoments(Ext r, Ext x1, Ext x2, bool wedge) {
  TAreaMoments m{};
  if (!(x2 > x1))
    return m;
  if (!wedge) {
    AddDiscChords(r, x1, x2, m);
    return m;
  }
  const Ext corner = r * Sqrt(Ext(0.5));
  if (x1 >= 0) {
    AddWedgeChords(x1, Smaller(x2, corner), m);
    AddDiscChords(r, Larger(x1, corner), x2, m);
  } else {
    AddDiscChords(r, x1, Smaller(x2, -corner), m);
    AddWedgeChords(Larger(x1, -corner), x2, m);
  }
  return m;
}

TExtPolygon ExtPolygonOf(const TPlanRegion& region) {
  TExtPolygon polygon;
  polygon.Count = region.VertexCount;
  for (int i = 0; i < region.VertexCount; ++i)
    polygon.Points[i] = {region.Vertices[i].X, region.Vertices[i].Y};
  return polygon;
}

double HalfOf(double length) {
  return StoreDouble(static_cast<Ext>(length) / 2);
}

// The width of the base across a section at x from the centre: the square's side, the disc's
// chord, the cross's arm width.
double SectionWidthAt(const TFoundationInput& input, double x) {
  return GeometryOf(input).SectionWidth(input, x);
}

// Whether a direction's value beats the best so far. Values within a millionth of a millionth
// count as equal, so that rounding alone never moves the governing direction off the first of
// them, 0° (along a side or an arm), where the pressure is symmetric about the loaded part.
bool Improves(double value, double best) {
  return value - best > 1e-12 * (best < 0 ? -best : best);
}

// The directions an item is searched over and their pressures, solved once for every item of a
// slab.
struct TDirectionGrid {
  TBaseOutline Outline;
  double Range = 0;
  // Every direction presses the whole base (e·Rmax·A ≤ I, Rmax the farthest corner; the square's
  // and the cross's I is the same about every axis): the pressure is N/A + N·e·s/I in each, and
  // over a part symmetric about x an item's value is α + β·cos φ, greatest at 0° or at 90°.
  bool Linear = false;
  std::array<double, kSlabGridIntervals + 1> Degrees{};
  std::array<TDirectionalPressure, kSlabGridIntervals + 1> Pressures{};
  int Count = 0;
  // The directions the refinements have solved: the items' searches often start in the same
  // bracket and walk the same points.
  std::vector<TDirectionalPressure> Refined;

  const TDirectionalPressure& At(double degrees, const TBasicCombination& combination) {
    for (const TDirectionalPressure& pressure : Refined) {
      if (pressure.AxisDegrees == degrees)
        return pressure;
    }
    Refined.push_back(SolvePressure(Outline, combination.N, combination.E, degrees));
    return Refined.back();
  }
};

TDirectionGrid DirectionGrid(const TFoundationInput& input, const TBasicCombination& combination) {
  TDirectionGrid grid;
  grid.Outline = FoundationType(input.Shape).Outline(input);
  grid.Range = DirectionRange(input);
  if (grid.Range > 0) {
    // A, I about x and the farthest corner, from the outline's vertices by Green's theorem.
    Ext area = 0;
    Ext second = 0;
    Ext farthest = 0;
    const TBaseOutline& outline = grid.Outline;
    for (int i = 0; i < outline.VertexCount; ++i) {
      const TPlanPoint& p = outline.Vertices[i];
      const TPlanPoint& q = outline.Vertices[i + 1 == outline.VertexCount ? 0 : i + 1];
      const Ext cross = static_cast<Ext>(p.X) * q.Y - static_cast<Ext>(q.X) * p.Y;
      area += cross / 2;
      second += (static_cast<Ext>(p.Y) * p.Y + static_cast<Ext>(p.Y) * q.Y +
                 static_cast<Ext>(q.Y) * q.Y) *
                cross / 12;
      farthest = Larger(farthest, static_cast<Ext>(p.X) * p.X + static_cast<Ext>(p.Y) * p.Y);
    }
    const Ext e = combination.E;
    grid.Linear = e * e * farthest * area * area <= second * second;
  }
  const auto add = [&](double degrees) {
    grid.Degrees[grid.Count] = degrees;
    grid.Pressures[grid.Count] = SolvePressure(grid.Outline, combination.N, combination.E, degrees);
    ++grid.Count;
  };
  if (grid.Range == 0) {
    add(0);
  } else if (grid.Linear) {
    add(0);
    add(grid.Range);
  } else {
    for (int k = 0; k <= kSlabGridIntervals; ++k)
      add(StoreDouble(static_cast<Ext>(grid.Range) * k / kSlabGridIntervals));
  }
  return grid;
}

// The best direction for `evaluate` (larger governs): the grid's best, then, where the pressure
// is not linear, a golden-section search between the grid's neighbours of it.
template <class Evaluate>
TDirectionalPressure GoverningDirection(TDirectionGrid& grid, const TBasicCombination& combination,
                                        Evaluate evaluate) {
  constexpr double kNone = -std::numeric_limits<double>::infinity();
  TDirectionalPressure best = grid.Pressures[0];
  double bestValue = kNone;
  bool found = false;
  const auto weigh = [&](const TDirectionalPressure& candidate) {
    if (candidate.Outcome != TPressureOutcome::poCarried)
      return kNone;
    const double value = StoreDouble(evaluate(candidate));
    if (!found || Improves(value, bestValue)) {
      best = candidate;
      bestValue = value;
      found = true;
    }
    return value;
  };
  int bestIndex = 0;
  double bestGrid = kNone;
  for (int k = 0; k < grid.Count; ++k) {
    const double value = weigh(grid.Pressures[k]);
    if (k == 0 || Improves(value, bestGrid)) {
      bestGrid = value;
      bestIndex = k;
    }
  }
  if (grid.Count < kSlabGridIntervals + 1)
    return best;
  const auto consider = [&](double degrees) { return weigh(grid.At(degrees, combination)); };
  // Golden-section search between the grid's neighbours of its best point.
  const Ext lower = grid.Degrees[bestIndex > 0 ? bestIndex - 1 : 0];
  const Ext upper = grid.Degrees[bestIndex < kSlabGridIntervals ? bestIndex + 1 : bestIndex];
  constexpr int kMaxGoldenSteps = 200;
  GoldenSectionSearch(lower, upper, consider, kMaxGoldenSteps, kDirectionTolerance);
  return best;
}

Ext Ratio(Ext load, Ext resistance) {
  return resistance > 0 ? Div(load, resistance) : Ext{};
}

// 0.7·ft·area with ft in N/mm² = 1000 kPa: 700·ft kPa over the area in m².
Ext ConcreteShear(const TCodeInput& code, Ext area) {
  return 700 * static_cast<Ext>(code.Concrete.Ft) * area;
}

}  // namespace

TPlanRegion RegionBeyond(const TFoundationInput& input, TRegionUse use, double x, bool heel) {
  return GeometryOf(input).SlabPart(input, use, x, heel);
}

TPlanRegion PolygonRegion(const std::array<TPlanPoint, kMaxRegionVertices>& near, int count,
                          bool heel) {
  TPlanRegion region;
  region.Kind = TRegionKind::rkPolygon;
  region.Heel = heel;
  region.VertexCount = count;
  for (int i = 0; i < count; ++i) {
    // The mirror x → −x turns the order round; reversing it keeps the polygon counter-clockwise.
    region.Vertices[i] = heel ? TPlanPoint{-near[count - 1 - i].X, near[count - 1 - i].Y} : near[i];
  }
  return region;
}

TRegionLoad NetLoad(const TPlanRegion& region, const TDirectionalPressure& pressure,
                    double netWeight, double section) {
  TRegionLoad load;
  const TLinearPressure linear = LinearPressureOf(pressure);
  TAreaMoments whole{};
  TAreaMoments pressed{};
  Ext peakPressure = 0;
  if (region.Kind == TRegionKind::rkDiscPart) {
    const Ext r = region.Radius;
    whole = DiscPartMoments(r, region.From, region.To, region.Wedge);
    pressed = DiscPartMoments(r, Larger(region.From, linear.Zero), region.To, region.Wedge);
    // Along x the pressure rises toward To, the part's end nearest the loaded edge.
    if (region.To > region.From && !(region.To < linear.Zero))
      peakPressure = linear.Alpha + linear.Beta * region.To;
  } else {
    const TExtPolygon polygon = ExtPolygonOf(region);
    whole = PolygonMoments(polygon);
    pressed = PolygonMoments(PressedPart(polygon, linear));
    for (int i = 0; i < polygon.Count; ++i) {
      const Ext s = AlongAxis(linear, polygon.Points[i].X, polygon.Points[i].Y);
      const Ext p = s < linear.Zero ? Ext{} : linear.Alpha + linear.Beta * s;
      peakPressure = i == 0 ? p : Larger(peakPressure, p);
    }
  }
  const Ext g = netWeight;
  const Ext d = section;
  // ∫p and ∫p·x over the pressed part, p = Alpha + Beta·(x·cos + y·sin).
  const Ext force =
      linear.Alpha * pressed.Area + linear.Beta * (linear.Cos * pressed.X + linear.Sin * pressed.Y);
  const Ext first =
      linear.Alpha * pressed.X + linear.Beta * (linear.Cos * pressed.XX + linear.Sin * pressed.XY);
  // The lever x − d on the near side, −x − d at the heel.
  const Ext pressureMoment = region.Heel ? -first - d * force : first - d * force;
  const Ext weightMoment = region.Heel ? -whole.X - d * whole.Area : whole.X - d * whole.Area;
  load.Area = StoreDouble(whole.Area);
  load.Pressed = StoreDouble(pressed.Area);
  load.Force = StoreDouble(force - g * whole.Area);
  load.Moment = StoreDouble(pressureMoment - g * weightMoment);
  load.PeakNet = StoreDouble(peakPressure - g);
  return load;
}

TDirectionalPressure DesignPressure(const TFoundationInput& input,
                                    const TBasicCombination& combination, double axisDegrees) {
  return SolvePressure(FoundationType(input.Shape).Outline(input), combination.N, combination.E,
                       axisDegrees);
}

double DirectionRange(const TFoundationInput& input) {
  return GeometryOf(input).DirectionsAlike ? 0.0 : 90.0;
}

namespace {

// The cone's geometry at h0, and the part its load comes from.
struct TPunchingGeometry {
  TPunchingDesign Design;  // the sizes filled in
  TPlanRegion Region;
  double Section = 0;
};

TPunchingGeometry PunchingGeometry(const TFoundationInput& input, const TCodeInput& code,
                                   double h0) {
  TPunchingGeometry geometry;
  TPunchingDesign& design = geometry.Design;
  design.H0 = h0;
  design.BetaHp = PunchingHeightFactor(input.SizeH);
  design.At = code.Mast.value_or(0);
  design.Ab = StoreDouble(design.At + 2 * static_cast<Ext>(h0));
  design.C = StoreDouble(static_cast<Ext>(design.At) / 2 + h0);
  design.EdgeDistance = HalfOf(input.SizeB);
  // SizeB spans the base from edge to edge in the checked direction for every shape, as in
  // today's check of the square.
  design.ConeOutside = !(design.Ab < input.SizeB);
  if (!design.ConeOutside) {
    geometry.Section = design.C;
    geometry.Region = RegionBeyond(input, TRegionUse::ruPunching, design.C, false);
  } else {
    geometry.Section = HalfOf(design.At);
    geometry.Region = RegionBeyond(input, TRegionUse::ruShear, geometry.Section, false);
  }
  return geometry;
}

}  // namespace

TPunchingDesign PunchingInDirection(const TFoundationInput& input, const TCodeInput& code,
                                    const TBasicCombination& combination, double h0,
                                    const TDirectionalPressure& pressure) {
  const TPunchingGeometry geometry = PunchingGeometry(input, code, h0);
  TPunchingDesign result = geometry.Design;
  result.Governing = pressure;
  const TRegionLoad load =
      NetLoad(geometry.Region, pressure, combination.NetWeight, geometry.Section);
  using enum TQuantityKind;
  TPunchingDesign::TSteps& steps = result.Steps;
  steps.H0 = TExpression::Quantity({{"h", "0"}, qkLength, "h0"}, h0);
  steps.Ft = TExpression::Input({"f", "t"}, code.Concrete.Ft, qkStrength);
  // 0.7·ft with ft in N/mm² = 1000 kPa: 0.7 is written, 700 evaluated against am·h0 or A0 in m².
  const TExpression sevenTenths = TExpression::Constant("0.7", 700);
  const TExpression at = TExpression::Quantity({{"a", "t"}, qkLength}, result.At);
  steps.Ab = TExpression::Stored({{"a", "b"}, qkLength}, at + 2 * steps.H0);
  // βhp is answered in either branch: it is of the slab's height alone.
  steps.BetaHp = TExpression::Quantity({{"β", "hp"}, qkRatio, "beta_hp", "GB 50007-2011 8.2.8"},
                                       result.BetaHp);
  if (!result.ConeOutside) {
    // Where the cone's base is wider than the base at its side (the cross's arm, the disc's
    // chord), the widths are cut to the base's (GB 50007-2011 8.2.8: ab = l).
    result.Width = SectionWidthAt(input, result.C);
    result.AtCut = result.At < result.Width ? result.At : result.Width;
    result.AbCut = result.Ab < result.Width ? result.Ab : result.Width;
    const TExpression width = TExpression::Quantity({{"l", ""}, qkLength}, result.Width);
    steps.Am = TExpression::Stored({{"a", "m"}, qkLength},
                                   (Min(at, width, TBoundsShown::bsStatedApart) +
                                    Min(steps.Ab, width, TBoundsShown::bsStatedApart)) /
                                       2);
    result.Am = steps.Am.Value();
    result.Al = load.Area;
    result.Fl = load.Force;
    result.PjMax = load.PeakNet;
    steps.Al = TExpression::Quantity({{"A", "l"}, qkArea}, result.Al);
    steps.PjMax = TExpression::Quantity({{"p", "j,max"}, qkPressure, "pj"}, result.PjMax);
    steps.Fl = TExpression::Quantity({{"F", "l"}, qkForce, "Fl"}, result.Fl);
    result.FlAtPeak = StoreDouble(static_cast<Ext>(result.PjMax) * result.Al);
    steps.FlResistance = TExpression::Stored(
        {{"F", "l,R"}, qkForce, "Fl_resistance"},
        sevenTenths * steps.BetaHp * steps.Ft * steps.Am * steps.H0, TShownAs::saDefinition);
    result.FlResistance = steps.FlResistance.Value();
    steps.Check =
        TComparison(steps.Fl, TRelation::reAtMost, steps.FlResistance, "GB 50007-2011 8.2.8");
    result.Ratio = StoreDouble(Ratio(result.Fl, result.FlResistance));
  } else {
    result.BetaHs = ShearHeightFactor(h0);
    result.SectionWidth = SectionWidthAt(input, geometry.Section);
    steps.BetaHs = TExpression::Quantity({{"β", "hs"}, qkRatio, "beta_hs", "GB 50007-2011 8.2.9"},
                                         result.BetaHs);
    steps.A0 = TExpression::Stored(
        {{"A", "0"}, qkArea},
        TExpression::Quantity({{"l", ""}, qkLength}, result.SectionWidth) * steps.H0);
    result.A0 = steps.A0.Value();
    result.Vs = load.Force;
    steps.Vs = TExpression::Quantity({{"V", "s"}, qkForce, "Vs"}, result.Vs);
    steps.VsResistance = TExpression::Stored({{"V", "s,R"}, qkForce, "Vs_resistance"},
                                             sevenTenths * steps.BetaHs * steps.Ft * steps.A0,
                                             TShownAs::saDefinition);
    result.VsResistance = steps.VsResistance.Value();
    steps.Check =
        TComparison(steps.Vs, TRelation::reAtMost, steps.VsResistance, "GB 50007-2011 8.2.9");
    result.Ratio = StoreDouble(Ratio(result.Vs, result.VsResistance));
  }
  result.Holds = steps.Check.Holds();
  return result;
}

namespace {

TPunchingDesign PunchingOn(TDirectionGrid& grid, const TFoundationInput& input,
                           const TCodeInput& code, const TBasicCombination& combination,
                           double h0) {
  const TPunchingGeometry geometry = PunchingGeometry(input, code, h0);
  const TDirectionalPressure governing =
      GoverningDirection(grid, combination, [&](const TDirectionalPressure& pressure) {
        return NetLoad(geometry.Region, pressure, combination.NetWeight, geometry.Section).Force;
      });
  return PunchingInDirection(input, code, combination, h0, governing);
}

}  // namespace

TPunchingDesign DesignPunching(const TFoundationInput& input, const TCodeInput& code,
                               const TBasicCombination& combination, double h0) {
  TDirectionGrid grid = DirectionGrid(input, combination);
  return PunchingOn(grid, input, code, combination, h0);
}

TBendingMoment BendingInDirection(const TFoundationInput& input, const TCodeInput& code,
                                  const TBasicCombination& combination, bool heel,
                                  const TDirectionalPressure& pressure) {
  TBendingMoment result;
  const double at = code.Mast.value_or(0);
  result.Face = HalfOf(at);
  result.Width = SectionWidthAt(input, result.Face);
  {
    using enum TQuantityKind;
    // The base's extent in the checked direction less the mast, halved: the cantilever from the
    // mast face to the loaded edge.
    const TExpression length =
        TExpression::Input({GeometryOf(input).LengthSymbol, ""}, input.SizeB, qkLength);
    result.A1Step = TExpression::Stored(
        {{"a", "1"}, qkLength}, (length - TExpression::Input({"a", "t"}, at, qkLength)) / 2);
  }
  result.A1 = result.A1Step.Value();
  result.Governing = pressure;
  const TPlanRegion region = RegionBeyond(input, TRegionUse::ruBending, result.Face, heel);
  const TRegionLoad load = NetLoad(region, pressure, combination.NetWeight, result.Face);
  result.Area = load.Area;
  result.Force = load.Force;
  result.Moment = heel ? -load.Moment : load.Moment;
  return result;
}

namespace {

TBendingMoment BendingOn(TDirectionGrid& grid, const TFoundationInput& input,
                         const TCodeInput& code, const TBasicCombination& combination, bool heel) {
  const double face = HalfOf(code.Mast.value_or(0));
  const TPlanRegion region = RegionBeyond(input, TRegionUse::ruBending, face, heel);
  const TDirectionalPressure governing =
      GoverningDirection(grid, combination, [&](const TDirectionalPressure& pressure) {
        const double moment = NetLoad(region, pressure, combination.NetWeight, face).Moment;
        return heel ? -moment : moment;
      });
  return BendingInDirection(input, code, combination, heel, governing);
}

}  // namespace

TBendingMoment DesignBending(const TFoundationInput& input, const TCodeInput& code,
                             const TBasicCombination& combination, bool heel) {
  TDirectionGrid grid = DirectionGrid(input, combination);
  return BendingOn(grid, input, code, combination, heel);
}

std::optional<TArmBars> ProposeArmBars(double required, double width, double cover) {
  std::optional<TArmBars> best;
  for (int diameter : kBarDiameters) {
    // mm between the centres of the outer bars.
    const Ext span =
        (static_cast<Ext>(width) - 2 * static_cast<Ext>(cover)) * kMillimetresPerMetre - diameter;
    if (!(span >= kLeastBarSpacing))
      continue;
    const Ext wide = Div(span, Ext(kGreatestBarSpacing));
    std::int64_t fewest = TruncInt64(wide);
    if (fewest < wide)
      ++fewest;
    ++fewest;
    const std::int64_t most = TruncInt64(Div(span, Ext(kLeastBarSpacing))) + 1;
    const Ext bar = kPi * diameter * diameter / 4;
    const Ext needed = Div(static_cast<Ext>(required), bar);
    if (needed > most)
      continue;
    std::int64_t count = fewest;
    if (needed > count) {
      count = TruncInt64(needed);
      if (count < needed)
        ++count;
    }
    if (count > most)
      continue;
    bool better = !best;
    if (best) {
      // Areas compared as n·φ² in integers, so that equal areas are equal exactly.
      const std::int64_t lhs = count * diameter * diameter;
      const std::int64_t rhs =
          static_cast<std::int64_t>(best->Count) * best->Diameter * best->Diameter;
      better = lhs < rhs || (lhs == rhs && count < best->Count);
    }
    if (better) {
      TArmBars bars;
      bars.Count = static_cast<int>(count);
      bars.Diameter = diameter;
      bars.Spacing = StoreDouble(Div(span, Ext(count - 1)));
      bars.Area = StoreDouble(bar * count);
      bars.Required = required;
      best = bars;
    }
  }
  return best;
}

namespace {

// One proposal: the diameter it sets, and the area it gives over the width.
struct TLayoutChoice {
  int Diameter = 0;
  double Area = 0;
  std::optional<TBarLayout> Bars;
  std::optional<TArmBars> ArmBars;
};

std::optional<TLayoutChoice> ProposeLayout(double required, double width, double cover,
                                           bool acrossArm) {
  TLayoutChoice choice;
  if (acrossArm) {
    choice.ArmBars = ProposeArmBars(required, width, cover);
    if (!choice.ArmBars)
      return std::nullopt;
    choice.Diameter = choice.ArmBars->Diameter;
    choice.Area = choice.ArmBars->Area;
  } else {
    choice.Bars = ProposeBars(StoreDouble(Div(required, width)));
    if (!choice.Bars)
      return std::nullopt;
    choice.Diameter = choice.Bars->Diameter;
    choice.Area = StoreDouble(static_cast<Ext>(choice.Bars->AreaPerMetre) * width);
  }
  return choice;
}

}  // namespace

TBarDesign DesignBars(const TFoundationInput& input, const TCodeInput& code, double cover,
                      double moment, double width, double asMin) {
  TBarDesign design;
  design.AsMin = asMin;
  const bool acrossArm = GeometryOf(input).ArmWidth != nullptr;
  // The design at the depth of both layers of one diameter; false where the section fails.
  const auto depthOf = [&](int diameter) {
    using enum TQuantityKind;
    const Ext face = static_cast<Ext>(input.SizeH) - cover;
    // φ in m, kept extended as the mm it is given in divided by 1000.
    const TExpression bar =
        TExpression::Kept({{"φ", ""}, qkLength},
                          TExpression::Input({"φ", ""}, diameter, qkRatio) /
                              TExpression::Constant("1000", kMillimetresPerMetre),
                          TShownAs::saSymbol);
    design.H0Outer = StoreDouble(face - bar.Exact() / 2);
    // The bottom mat's upper layer rests on its lower one: its centre lies c + φ + φ/2 above the
    // bottom face.
    design.H0Step = TExpression::Stored({{"h", "0"}, qkLength},
                                        TExpression::Input({"h", ""}, input.SizeH, qkLength) -
                                            TExpression::Input({"c", ""}, cover, qkLength) -
                                            TExpression::Fraction("1.5", 3, 2) * bar);
    design.H0 = design.H0Step.Value();
    if (!(design.H0 > 0)) {
      design.Section = TSectionDesign{};
      design.Section.Moment = moment;
      return false;
    }
    design.Section = DesignSection(moment, width, design.H0, code.Concrete, code.Steel);
    if (!design.Section.Sufficient)
      return false;
    design.AsRequired = design.Section.AsCalc > asMin ? design.Section.AsCalc : asMin;
    return true;
  };
  const auto keep = [&](const TLayoutChoice& choice) {
    design.Bars = choice.Bars;
    design.ArmBars = choice.ArmBars;
    if (design.Bars)
      design.Bars->RequiredPerMetre = StoreDouble(Div(design.AsRequired, width));
    if (design.ArmBars)
      design.ArmBars->Required = design.AsRequired;
    design.AsProvided = choice.Area;
    design.Ratio = StoreDouble(Div(design.AsRequired, design.AsProvided));
    design.Holds = design.Section.Sufficient && design.AsRequired <= design.AsProvided;
  };
  // A cycle among the diameters met: the bars proposed at the largest of them (the smallest h0)
  // reach more than their own, larger h0 asks for, since As,calc falls as h0 grows.
  const auto keepCycle = [&](const int* met, int count) {
    int largest = met[0];
    for (int i = 1; i < count; ++i)
      largest = met[i] > largest ? met[i] : largest;
    design.Iteration = TDepthIteration::diAlternated;
    if (!depthOf(largest))
      return;
    const std::optional<TLayoutChoice> choice =
        ProposeLayout(design.AsRequired, width, cover, acrossArm);
    if (!choice)
      return;
    if (depthOf(choice->Diameter))
      keep(*choice);
  };

  std::array<int, kMaxDepthSteps> met{};
  int metCount = 0;
  int diameter = kBarDiameters[0];
  for (int step = 0; step < kMaxDepthSteps; ++step) {
    if (!depthOf(diameter)) {
      design.Iteration = TDepthIteration::diSectionTooSmall;
      return design;
    }
    const std::optional<TLayoutChoice> choice =
        ProposeLayout(design.AsRequired, width, cover, acrossArm);
    ++design.Steps;
    if (!choice) {
      design.Iteration = TDepthIteration::diNoLayout;
      return design;
    }
    if (choice->Diameter == diameter) {
      design.Iteration = TDepthIteration::diConverged;
      keep(*choice);
      return design;
    }
    met[metCount++] = diameter;
    for (int i = 0; i < metCount; ++i) {
      if (met[i] == choice->Diameter) {
        keepCycle(&met[i], metCount - i);
        return design;
      }
    }
    diameter = choice->Diameter;
  }
  // Unreachable: with fewer diameters than steps a diameter comes round before the bound.
  keepCycle(met.data(), metCount);
  return design;
}

TBottomDesign DesignBottomBars(const TFoundationInput& input, const TCodeInput& code, double cover,
                               const TBendingMoment& moment) {
  TBottomDesign result;
  result.Moment = moment;
  // 0.15 % of width·h m², in mm².
  const double asMin = StoreDouble(1500 * static_cast<Ext>(moment.Width) * input.SizeH);
  result.Bars = DesignBars(input, code, cover, moment.Moment, moment.Width, asMin);
  result.Holds = result.Bars.Holds;
  return result;
}

TTopDesign DesignTopBars(const TFoundationInput& input, const TCodeInput& code, double cover,
                         const TBendingMoment& moment) {
  TTopDesign result;
  result.Moment = moment;
  result.Hogging = moment.Moment > 0;
  result.HeelLifts = !moment.Governing.FullContact;
  const Ext fy = code.Steel.Fy;
  const Ext width = moment.Width;
  // 45·ft/fy per cent.
  const double byStrength = StoreDouble(Div(45 * static_cast<Ext>(code.Concrete.Ft), 100 * fy));
  result.RhoMin = byStrength > 0.002 ? byStrength : 0.002;
  if (result.Hogging) {
    // hcr = 1.05·√(M/(ρmin·fy·b)), M in kN·m and fy in N/mm² = 1000 kPa: m.
    result.Hcr = StoreDouble(
        Ext(21) / 20 *
        Sqrt(Div(moment.Moment, result.RhoMin * fy * kKiloPascalPerMegaPascal * width)));
    result.HcrUsed = result.Hcr < input.SizeH ? result.Hcr : input.SizeH;
    result.AsLeastRatio = StoreDouble(static_cast<Ext>(result.RhoMin) * result.HcrUsed * width *
                                      kSquareMillimetresPerSquareMetre);
  }
  if (GeometryOf(input).ArmWidth != nullptr) {
    const std::optional<TArmBars> least = ProposeArmBars(0, moment.Width, cover);
    result.AsDetailing = least ? least->Area : 0.0;
  } else {
    const Ext perMetre =
        Div(kPi * kDetailingBarDiameter * kDetailingBarDiameter * 250, Ext(kDetailingBarSpacing));
    result.AsDetailing = StoreDouble(perMetre * width);
  }
  // The least layout of the table is the detailing mat itself (12 mm at 200 mm, or 12 mm bars
  // no more than 200 mm apart across the arm), so the proposal reaches it whatever it is asked.
  result.Bars = DesignBars(input, code, cover, moment.Moment, moment.Width, result.AsLeastRatio);
  const double least =
      result.AsLeastRatio > result.AsDetailing ? result.AsLeastRatio : result.AsDetailing;
  if (result.Bars.Section.AsCalc > least) {
    result.Governing = TTopGoverning::tgMoment;
  } else if (result.AsLeastRatio > result.AsDetailing) {
    result.Governing = TTopGoverning::tgLeastRatio;
  } else {
    result.Governing = TTopGoverning::tgDetailing;
  }
  result.Holds = result.Bars.Holds;
  return result;
}

TArmShearDesign ArmShearInDirection(const TFoundationInput& input, const TCodeInput& code,
                                    const TBasicCombination& combination, double h0,
                                    const TDirectionalPressure& pressure) {
  TArmShearDesign result;
  result.H0 = h0;
  result.Width = GeometryOf(input).ArmWidth(input);
  result.Governing = pressure;
  result.Section = StoreDouble(static_cast<Ext>(code.Mast.value_or(0)) / 2 + h0);
  const Ext section = static_cast<Ext>(result.Width) * h0;  // a·h0, m²
  result.BetaHs = ShearHeightFactor(h0);
  {
    using enum TQuantityKind;
    // 0.7·ft with ft in N/mm² = 1000 kPa: 0.7 is written, 700 evaluated against a·h0 in m².
    result.ResistanceStep = TExpression::Stored(
        {{"V", "arm,R"}, qkForce, "V_arm_resistance"},
        TExpression::Constant("0.7", 700) *
            TExpression::Quantity({{"β", "hs"}, qkRatio, "", "GB 50010-2010 6.3.3"},
                                  result.BetaHs) *
            TExpression::Input({"f", "t"}, code.Concrete.Ft, qkStrength) *
            TExpression::Quantity({{"a", ""}, qkLength}, result.Width) *
            TExpression::Quantity({{"h", "0"}, qkLength}, h0),
        TShownAs::saDefinition);
  }
  result.Resistance = result.ResistanceStep.Value();
  result.ConcreteShare = StoreDouble(ConcreteShear(code, section));
  // 0.25·βc·fc·b·h0 for hw/b ≤ 4, 0.2 from 6, linear between; βc = 1.0 up to C50.
  const Ext slenderness = Div(static_cast<Ext>(h0), result.Width);
  const Ext limitFactor = slenderness <= 4   ? Ext(1) / 4
                          : slenderness >= 6 ? Ext(1) / 5
                                             : Ext(1) / 4 - (slenderness - 4) / 40;
  result.SectionLimit =
      StoreDouble(limitFactor * code.Concrete.Fc * kKiloPascalPerMegaPascal * section);
  result.Fyv = code.Steel.Fy < 360 ? code.Steel.Fy : 360.0;
  if (!(result.Section < HalfOf(input.SizeB))) {
    result.Outcome = TArmShearOutcome::asNoSection;
    result.Holds = true;
    return result;
  }
  const TPlanRegion region = RegionBeyond(input, TRegionUse::ruShear, result.Section, false);
  result.V = NetLoad(region, pressure, combination.NetWeight, result.Section).Force;
  result.Ratio = StoreDouble(Ratio(result.V, result.Resistance));
  if (result.V <= result.Resistance) {
    result.Outcome = TArmShearOutcome::asConcrete;
    result.Holds = true;
  } else if (result.V > result.SectionLimit) {
    result.Outcome = TArmShearOutcome::asSectionTooSmall;
    result.Holds = false;
  } else {
    using enum TQuantityKind;
    const TExpression ft = TExpression::Input({"f", "t"}, code.Concrete.Ft, qkStrength);
    const TExpression fyv = TExpression::Quantity({{"f", "yv"}, qkStrength}, result.Fyv);
    const TExpression h0Step = TExpression::Quantity({{"h", "0"}, qkLength}, h0);
    const TExpression width = TExpression::Quantity({{"a", ""}, qkLength}, result.Width);
    // Asv/s = (V − 0.7·ft·b·h0)/(fyv·h0): kN over N/mm²·m is mm, mm²/mm, times 1000 per metre;
    // 0.7·ft in kPa is 700·ft, the concrete's share stored as ConcreteShare is.
    result.AsvCalcStep = TExpression::Stored(
        {{"A", "sv/s,calc"}, qkSteelPerMetre},
        Max(Convert((TExpression::Quantity({{"V", "arm"}, qkForce}, result.V) -
                     TExpression::Stored({{}, qkForce},
                                         TExpression::Constant("0.7", 700) * ft * (width * h0Step),
                                         TShownAs::saDefinition)) /
                        (fyv * h0Step),
                    kMillimetresPerMetre),
            TExpression::Constant("0", 0), TBoundsShown::bsStatedApart));
    result.AsvCalc = result.AsvCalcStep.Value();
    // ρsv = Asv/(b·s) ≥ 0.24·ft/fyv (9.2.9): Asv/s ≥ 0.24·ft/fyv·b, b in mm, per metre.
    result.AsvMinStep =
        TExpression::Stored({{"A", "sv/s,min"}, qkSteelPerMetre, "", "GB 50010-2010 9.2.9"},
                            Convert(TExpression::Fraction("0.24", 24, 100) * ft / fyv * width,
                                    kSquareMillimetresPerSquareMetre));
    result.AsvMin = result.AsvMinStep.Value();
    result.Asv = result.AsvCalc > result.AsvMin ? result.AsvCalc : result.AsvMin;
    result.Outcome = TArmShearOutcome::asStirrups;
    result.Holds = true;
  }
  return result;
}

namespace {

TArmShearDesign ArmShearOn(TDirectionGrid& grid, const TFoundationInput& input,
                           const TCodeInput& code, const TBasicCombination& combination,
                           double h0) {
  const double section = StoreDouble(static_cast<Ext>(code.Mast.value_or(0)) / 2 + h0);
  const TPlanRegion region = RegionBeyond(input, TRegionUse::ruShear, section, false);
  const TDirectionalPressure governing =
      GoverningDirection(grid, combination, [&](const TDirectionalPressure& pressure) {
        return NetLoad(region, pressure, combination.NetWeight, section).Force;
      });
  return ArmShearInDirection(input, code, combination, h0, governing);
}

}  // namespace

TArmShearDesign DesignArmShear(const TFoundationInput& input, const TCodeInput& code,
                               const TBasicCombination& combination, double h0) {
  TDirectionGrid grid = DirectionGrid(input, combination);
  return ArmShearOn(grid, input, code, combination, h0);
}

TSlabDesign DesignSlab(const TFoundationInput& input, const TCodeInput& code,
                       const TStructuralInput& structural, const TBasicCombination& combination) {
  TSlabDesign result;
  result.Combination = combination;
  result.Cover = structural.Cover;
  if (!code.Mast) {
    result.Outcome = TSlabOutcome::soNoMast;
    return result;
  }
  if (structural.Cover < kLeastCover) {
    result.Outcome = TSlabOutcome::soCoverTooSmall;
    return result;
  }
  const TPeakPressure peak =
      FindPeakPressure(FoundationType(input.Shape).Outline(input), combination.N, combination.E);
  result.Pressure = peak.Outcome;
  if (peak.Outcome != TPressureOutcome::poCarried) {
    result.Outcome = TSlabOutcome::soNoPressure;
    return result;
  }
  result.Outcome = TSlabOutcome::soDesigned;
  // The grid's pressures serve every item; each refines its own direction from them.
  TDirectionGrid grid = DirectionGrid(input, combination);
  result.Bottom = DesignBottomBars(input, code, structural.Cover,
                                   BendingOn(grid, input, code, combination, false));
  result.Top =
      DesignTopBars(input, code, structural.Cover, BendingOn(grid, input, code, combination, true));
  const double h0 = result.Bottom.Bars.H0;
  if (!(h0 > 0)) {
    result.Outcome = TSlabOutcome::soNoDepth;
    return result;
  }
  result.Punching = PunchingOn(grid, input, code, combination, h0);
  if (GeometryOf(input).ArmWidth != nullptr)
    result.ArmShear = ArmShearOn(grid, input, code, combination, h0);
  result.Holds = result.Bottom.Holds && result.Top.Holds && result.Punching.Holds &&
                 (!result.ArmShear || result.ArmShear->Holds);
  return result;
}

std::string BarsMark(const TSteelGrade& steel, const TBarDesign& bars) {
  if (bars.ArmBars)
    return std::to_string(bars.ArmBars->Count) + steel.Letter +
           std::to_string(bars.ArmBars->Diameter);
  return bars.Bars ? BarsMark(steel, *bars.Bars) : "";
}

std::string MatText(const TSteelGrade& steel, const TBarDesign& bars, bool top) {
  const std::string mark = BarsMark(steel, bars);
  if (mark.empty())
    return "";
  // The cross's arms carry a count of bars across their width; the square and the circle a mat
  // laid at one spacing both ways.
  if (bars.ArmBars)
    return (top ? "每肢顶部 " : "每肢底部 ") + mark;
  return (top ? "顶部双向 " : "底部双向 ") + mark;
}

}  // namespace cranebase
