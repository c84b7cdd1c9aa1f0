// The slab's structural design for the square, the circle and the cross: the net pressure on each
// part held to an independent integration over the plan (chords of the part, Gauss–Legendre rules,
// the pressure read from the solver and checked for equilibrium), rows worked out by hand where
// the pressure is linear over the whole base, the search for the governing direction held to the
// integration at many directions, the bars with the effective depth, the arms' shear, and the
// square along a side by the forms of the codes.
#include "checks/slab_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "checks/code_checks.h"
#include "checks/code_loads.h"
#include "support/case_name.h"
#include "support/plan_integration.h"

namespace cranebase {
namespace {

using testing_support::PrintTo;
using testing_support::Real;
using testing_support::TPlanPart;
using testing_support::TPlanPoint2;

constexpr auto kSquare = TFoundationShape::shpSquare;
constexpr auto kCircle = TFoundationShape::shpCircular;
constexpr auto kCross = TFoundationShape::shpCross;
constexpr Real kPiL = 3.141592653589793238462643383279502884L;

// Hand-worked values carry about twelve digits; the code's rounding is far below.
testing::AssertionResult Near(double actual, double expected) {
  if (std::fabs(actual - expected) <= 1e-9 * (1 + std::fabs(expected)))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual << " against " << expected;
}

// Against the integration: relative to a scale of the quantity (the total load, its moment).
testing::AssertionResult Close(double actual, Real expected, Real scale) {
  const Real error = std::fabs(actual - expected);
  if (error <= 1e-11L * scale)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << actual << " against " << static_cast<double>(expected) << ": error "
         << static_cast<double>(error / scale) << " of the scale";
}

TFoundationInput Base(TFoundationShape shape, double b, double a = 0, double h = 1.4) {
  TFoundationInput input;
  input.Shape = shape;
  input.SizeB = b;
  input.SizeA = a;
  input.SizeH = h;
  return input;
}

// C35 (fc 16.7, ft 1.57), HRB400 (fy 360, ξb 0.518), the mast given.
TCodeInput Code(double mast) {
  TCodeInput code;
  code.Mast = mast;
  return code;
}

// The loads of a basic combination as the design reads them: N at E, the net weight g = G/A.
TBasicCombination Combination(const TFoundationInput& input, double n, double e, double g) {
  TBasicCombination combination;
  combination.GammaG = 1.35;
  combination.GammaQ = 1.35;
  combination.N = n;
  combination.E = e;
  combination.M = n * e;
  combination.Area = BaseArea(input);
  combination.NetWeight = g;
  combination.G = g * combination.Area;
  return combination;
}

// ---------------------------------------------------------------------------------------------
// The independent integration.

// The pressure of one direction at u along its axis, as the solver's record describes it: from
// the peak at the loaded extreme, half the extent from the centre, falling linearly to the far
// pressure over the pressed depth, nothing beyond.
Real PressureAt(const TDirectionalPressure& pressure, Real u) {
  const Real depth = static_cast<Real>(pressure.Extent) / 2 - u;
  if (depth > pressure.PressedDepth)
    return 0;
  return pressure.Peak -
         (static_cast<Real>(pressure.Peak) - pressure.FarPressure) * depth / pressure.PressedDepth;
}

Real Radians(double degrees) {
  return degrees * kPiL / 180;
}

Real ZeroLine(const TDirectionalPressure& pressure) {
  return static_cast<Real>(pressure.Extent) / 2 - pressure.PressedDepth;
}

struct TIntegrated {
  Real Area = 0;
  Real Force = 0;
  Real Moment = 0;
};

// ∫1, ∫pj and ∫pj·lever over the part, pj = p − g, the lever x − section on the near side and
// −x − section at the heel.
TIntegrated IntegrateNet(const TPlanPart& part, const TDirectionalPressure& pressure, Real g,
                         Real section, bool heel) {
  const Real phi = Radians(pressure.AxisDegrees);
  const Real c = std::cos(phi);
  const Real s = std::sin(phi);
  const std::vector<Real> cuts{ZeroLine(pressure)};
  TIntegrated result;
  result.Area = testing_support::PartIntegral(
      part, phi, [](Real, Real) { return Real(1); }, cuts);
  result.Force = testing_support::PartIntegral(
      part, phi, [&](Real u, Real) { return PressureAt(pressure, u) - g; }, cuts);
  result.Moment = testing_support::PartIntegral(
      part, phi,
      [&](Real u, Real v) {
        const Real x = u * c - v * s;
        return (PressureAt(pressure, u) - g) * (heel ? -x - section : x - section);
      },
      cuts);
  return result;
}

TPlanPart Polygon(std::vector<TPlanPoint2> points, Real radius = 0) {
  return TPlanPart{std::move(points), radius};
}

// The whole base as convex parts: the cross as its two arms less the centre they share.
struct TWhole {
  std::vector<TPlanPart> Parts;
  std::vector<Real> Signs;
};

TWhole WholeBase(const TFoundationInput& input) {
  const Real q = input.SizeB / 2.0L;
  const Real p = input.SizeA / 2.0L;
  const auto rectangle = [](Real hx, Real hy) {
    return Polygon({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
  };
  if (input.Shape == kCircle)
    return {{TPlanPart{{}, q}}, {1}};
  if (input.Shape == kCross)
    return {{rectangle(q, p), rectangle(p, q), rectangle(p, p)}, {1, 1, -1}};
  return {{rectangle(q, q)}, {1}};
}

// The pressure record read as above carries N with its resultant at E from the centre: the
// integration's own check that it reads the record as the solver means it.
void ExpectEquilibrium(const TFoundationInput& input, const TDirectionalPressure& pressure,
                       double n, double e) {
  const Real phi = Radians(pressure.AxisDegrees);
  const std::vector<Real> cuts{ZeroLine(pressure)};
  const TWhole whole = WholeBase(input);
  Real force = 0;
  Real along = 0;
  Real across = 0;
  for (std::size_t i = 0; i < whole.Parts.size(); ++i) {
    const Real sign = whole.Signs[i];
    force += sign *
             testing_support::PartIntegral(
                 whole.Parts[i], phi, [&](Real u, Real) { return PressureAt(pressure, u); }, cuts);
    along += sign * testing_support::PartIntegral(
                        whole.Parts[i], phi,
                        [&](Real u, Real) { return PressureAt(pressure, u) * u; }, cuts);
    across += sign * testing_support::PartIntegral(
                         whole.Parts[i], phi,
                         [&](Real u, Real v) { return PressureAt(pressure, u) * v; }, cuts);
  }
  EXPECT_TRUE(Close(n, force, n));
  EXPECT_TRUE(Close(e, std::sqrt(along * along + across * across) / force, input.SizeB));
}

// ---------------------------------------------------------------------------------------------
// The net pressure on each part, against the integration.

struct PartRow {
  std::string Name;
  TFoundationInput Input;
  double N, E, NetWeight, Degrees;
  TRegionUse Use;
  double X;
  bool Heel;
  TPlanPart Part;  // the same part, described on its own
  Real Area;       // by hand
};

class NetLoadTest : public testing::TestWithParam<PartRow> {};

TEST_P(NetLoadTest, MatchesTheIntegrationOverThePart) {
  const PartRow& row = GetParam();
  const TBasicCombination combination = Combination(row.Input, row.N, row.E, row.NetWeight);
  const TDirectionalPressure pressure = DesignPressure(row.Input, combination, row.Degrees);
  ASSERT_EQ(pressure.Outcome, TPressureOutcome::poCarried);
  ExpectEquilibrium(row.Input, pressure, row.N, row.E);
  const TPlanRegion region = RegionBeyond(row.Input, row.Use, row.X, row.Heel);
  EXPECT_EQ(region.Heel, row.Heel);
  const TRegionLoad load = NetLoad(region, pressure, row.NetWeight, row.X);
  const TIntegrated expected = IntegrateNet(row.Part, pressure, row.NetWeight, row.X, row.Heel);
  const Real scale = row.N;
  EXPECT_TRUE(Close(load.Area, row.Area, row.Area));
  EXPECT_TRUE(Close(load.Area, expected.Area, row.Area));
  EXPECT_TRUE(Close(load.Force, expected.Force, scale));
  EXPECT_TRUE(Close(load.Moment, expected.Moment, scale * row.Input.SizeB));
  EXPECT_LE(load.Pressed, load.Area * (1 + 1e-15));
}

// The part beyond x on the near side within the wedge |y| ≤ x, as a polygon reaching past the
// base (cut by the disc where there is one).
TPlanPart Wedge(Real x, Real far, Real radius = 0) {
  return Polygon({{x, -x}, {far, -far}, {far, far}, {x, x}}, radius);
}

TPlanPart Strip(Real from, Real to, Real half, Real radius = 0) {
  return Polygon({{from, -half}, {to, -half}, {to, half}, {from, half}}, radius);
}

Real Segment(Real r, Real x) {
  return r * r * std::acos(x / r) - x * std::sqrt(r * r - x * x);
}

// The published square out of service in the basic combination, 1.35·2676 at e = 1.3206: the base
// lifts off, the zero-pressure line crossing the heel; the circle d = 8 at e = 1.6 > r/4 and the
// cross 8 × 2 at e = 1.5, both lifting off too; the full-contact rows at e within the kern.
const double kPublishedN = 1.35 * 2676;
const double kPublishedE = 3533.8 / 2676;

INSTANTIATE_TEST_SUITE_P(
    Parts, NetLoadTest,
    testing::Values(
        // (b/2)² − c² = 9 − 2.2².
        PartRow{"square, punching trapezoid along a side, lift-off", Base(kSquare, 6), kPublishedN,
                kPublishedE, 47.25, 0, TRegionUse::ruPunching, 2.2, false, Wedge(2.2, 3),
                9 - 2.2L * 2.2L},
        PartRow{"square, punching trapezoid at thirty degrees, lift-off", Base(kSquare, 6),
                kPublishedN, kPublishedE, 47.25, 30, TRegionUse::ruPunching, 2.2, false,
                Wedge(2.2, 3), 9 - 2.2L * 2.2L},
        PartRow{"square, strip at the mast face on the diagonal", Base(kSquare, 6), kPublishedN,
                kPublishedE, 47.25, 45, TRegionUse::ruShear, 0.85, false, Strip(0.85, 3, 3),
                2.15L * 6},
        PartRow{"square, mast-face trapezoid at seventy degrees", Base(kSquare, 6), kPublishedN,
                kPublishedE, 47.25, 70, TRegionUse::ruBending, 0.85, false, Wedge(0.85, 3),
                9 - 0.85L * 0.85L},
        PartRow{"square, heel trapezoid at twenty degrees", Base(kSquare, 6), kPublishedN,
                kPublishedE, 47.25, 20, TRegionUse::ruBending, 0.85, true,
                Polygon({{-0.85L, -0.85L}, {-0.85L, 0.85L}, {-3, 3}, {-3, -3}}), 9 - 0.85L * 0.85L},
        PartRow{"square, full contact", Base(kSquare, 6), 3693.6, 1706.0 / 2736, 47.25, 10,
                TRegionUse::ruPunching, 2.2, false, Wedge(2.2, 3), 9 - 2.2L * 2.2L},
        // The quarter disc less the cone's triangle: π·r²/4 − c².
        PartRow{"circle, punching part within the wedge, lift-off", Base(kCircle, 8), 4000, 1.6, 30,
                0, TRegionUse::ruPunching, 1.9, false, Wedge(1.9, 8, 4), kPiL * 4 - 1.9L * 1.9L},
        PartRow{"circle, punching part within the wedge, full contact", Base(kCircle, 8), 4000, 0.5,
                30, 0, TRegionUse::ruPunching, 1.9, false, Wedge(1.9, 8, 4),
                kPiL * 4 - 1.9L * 1.9L},
        // Beyond r/√2 the wedge no longer bites: the segment.
        PartRow{"circle, punching part beyond the wedge's corners", Base(kCircle, 8), 4000, 1.6, 30,
                0, TRegionUse::ruPunching, 3.0, false, Wedge(3, 8, 4), Segment(4, 3)},
        PartRow{"circle, segment at the mast face, lift-off", Base(kCircle, 8), 4000, 1.6, 30, 0,
                TRegionUse::ruBending, 0.8, false, Strip(0.8, 8, 8, 4), Segment(4, 0.8L)},
        PartRow{"circle, heel segment, lift-off", Base(kCircle, 8), 4000, 1.6, 30, 0,
                TRegionUse::ruBending, 0.8, true, Strip(-8, -0.8L, 8, 4), Segment(4, 0.8L)},
        // The arm beyond c, a wide: (4 − 1.9)·2.
        PartRow{"cross, arm beyond the cone along the arm", Base(kCross, 8, 2), 3000, 1.5, 30, 0,
                TRegionUse::ruPunching, 1.9, false, Strip(1.9L, 4, 1), 4.2L},
        PartRow{"cross, arm beyond the cone at thirty degrees", Base(kCross, 8, 2), 3000, 1.5, 30,
                30, TRegionUse::ruPunching, 1.9, false, Strip(1.9L, 4, 1), 4.2L},
        // c < a/2: the wedge's part of the centre square, p² − c², then the arm.
        PartRow{
            "cross, centre wedge and arm at twenty degrees", Base(kCross, 8, 3), 3000, 1.8, 30, 20,
            TRegionUse::ruPunching, 1.4, false,
            Polygon(
                {{1.4L, -1.4L}, {1.5L, -1.5L}, {4, -1.5L}, {4, 1.5L}, {1.5L, 1.5L}, {1.4L, 1.4L}}),
            1.5L * 1.5L - 1.4L * 1.4L + 2.5L * 3},
        PartRow{"cross, arm at the mast face on the diagonal", Base(kCross, 8, 2), 3000, 1.5, 30,
                45, TRegionUse::ruBending, 0.8, false, Strip(0.8L, 4, 1), 3.2L * 2},
        PartRow{"cross, heel arm at thirty degrees", Base(kCross, 8, 2), 3000, 1.5, 30, 30,
                TRegionUse::ruBending, 0.8, true, Strip(-4, -0.8L, 1), 3.2L * 2},
        PartRow{"cross, arm beyond the shear section at sixty degrees", Base(kCross, 8, 2), 3000,
                1.5, 30, 60, TRegionUse::ruShear, 1.8, false, Strip(1.8L, 4, 1), 2.2L * 2}),
    testing_support::ByCaseName());

TEST(RegionBeyondTest, NothingLiesBeyondTheEdge) {
  const TFoundationInput square = Base(kSquare, 6);
  EXPECT_EQ(RegionBeyond(square, TRegionUse::ruPunching, 3, false).VertexCount, 0);
  const TFoundationInput circle = Base(kCircle, 6);
  const TPlanRegion disc = RegionBeyond(circle, TRegionUse::ruShear, 3.5, true);
  EXPECT_EQ(disc.From, disc.To);
  const TBasicCombination combination = Combination(square, 1000, 0, 10);
  const TRegionLoad load = NetLoad(RegionBeyond(square, TRegionUse::ruShear, 3, false),
                                   DesignPressure(square, combination, 0), 10, 3);
  EXPECT_EQ(load.Area, 0);
  EXPECT_EQ(load.Force, 0);
  EXPECT_EQ(load.Moment, 0);
}

// ---------------------------------------------------------------------------------------------
// Punching, or shear at the mast face, worked out by hand. Full contact in every direction, so
// the pressure is linear over the whole base and 0° governs: the moment through the middle of the
// loaded part puts the most pressure on it. p = N/A + k·x, k = N·e/I.

struct PunchingRow {
  std::string Name;
  TFoundationInput Input;
  double Mast, H0, N, E, NetWeight;
  bool ConeOutside;
  double C, BetaHp;
  // Punching:
  double Width, AtCut, AbCut, Am, Al, Fl, PjMax;
  // Shear at the mast face:
  double BetaHs, SectionWidth, A0, Vs;
  double Resistance;
};

class PunchingDesignTest : public testing::TestWithParam<PunchingRow> {};

TEST_P(PunchingDesignTest, ChecksTheConeOrTheMastFace) {
  const PunchingRow& row = GetParam();
  const TBasicCombination combination = Combination(row.Input, row.N, row.E, row.NetWeight);
  const TPunchingDesign result = DesignPunching(row.Input, Code(row.Mast), combination, row.H0);
  EXPECT_EQ(result.Governing.AxisDegrees, 0);
  EXPECT_EQ(result.H0, row.H0);
  EXPECT_EQ(result.At, row.Mast);
  EXPECT_TRUE(Near(result.Ab, row.Mast + 2 * row.H0));
  EXPECT_TRUE(Near(result.C, row.C));
  EXPECT_EQ(result.EdgeDistance, row.Input.SizeB / 2);
  EXPECT_EQ(result.ConeOutside, row.ConeOutside);
  EXPECT_TRUE(Near(result.BetaHp, row.BetaHp));
  if (!row.ConeOutside) {
    EXPECT_TRUE(Near(result.Width, row.Width));
    EXPECT_TRUE(Near(result.AtCut, row.AtCut));
    EXPECT_TRUE(Near(result.AbCut, row.AbCut));
    EXPECT_TRUE(Near(result.Am, row.Am));
    EXPECT_TRUE(Near(result.Al, row.Al));
    EXPECT_TRUE(Near(result.Fl, row.Fl));
    EXPECT_TRUE(Near(result.PjMax, row.PjMax));
    EXPECT_TRUE(Near(result.FlAtPeak, row.PjMax * row.Al));
    EXPECT_LE(result.Fl, result.FlAtPeak);
    EXPECT_TRUE(Near(result.FlResistance, row.Resistance));
    EXPECT_TRUE(Near(result.Ratio, row.Fl / row.Resistance));
    EXPECT_EQ(result.Holds, row.Fl <= row.Resistance);
  } else {
    EXPECT_TRUE(Near(result.BetaHs, row.BetaHs));
    EXPECT_TRUE(Near(result.SectionWidth, row.SectionWidth));
    EXPECT_TRUE(Near(result.A0, row.A0));
    EXPECT_TRUE(Near(result.Vs, row.Vs));
    EXPECT_TRUE(Near(result.VsResistance, row.Resistance));
    EXPECT_TRUE(Near(result.Ratio, row.Vs / row.Resistance));
    EXPECT_EQ(result.Holds, row.Vs <= row.Resistance);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cones, PunchingDesignTest,
    testing::Values(
        // b = 6, 1.35·2736 at 1706/2736, g = 1.35·1260/36: P0 = N/36, k = N·e/108; c = 0.85 + 1.35;
        // Fl = (P0 − g)·(9 − c²) + 2k/3·(27 − c³); βhp = 1 − 0.6/12; 0.7·0.95·1570·3.05·1.35.
        PunchingRow{"square, cone inside",
                    Base(kSquare, 6),
                    1.7,
                    1.35,
                    3693.6,
                    1706.0 / 2736,
                    47.25,
                    false,
                    2.2,
                    0.95,
                    6,
                    1.7,
                    4.4,
                    3.05,
                    4.16,
                    462.72693333333333,
                    119.325,
                    0,
                    0,
                    0,
                    0,
                    4298.875875},
        // b = 4: ab = 4.4 ≥ 4; the strip 4 wide from 0.85 to 2: 4·((P0 − g)·1.15 + k(4 − 0.7225)/2)
        // with P0 = 2700/16, k = 1080/(256/12), g = 67.5; βhs = (800/1350)^¼, A0 = 4·1.35.
        PunchingRow{"square, cone reaching the edge: shear at the mast face",
                    Base(kSquare, 4),
                    1.7,
                    1.35,
                    2700,
                    0.4,
                    67.5,
                    true,
                    2.2,
                    0.95,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0.87738267530166164,
                    4,
                    5.4,
                    797.596875,
                    5206.9152248452412},
        // r = 4, c = 1.9 < r/√2: Al = 4π − c², ∫x dA = ⅔(r³/√2 − c³); chord 2√(16 − c²) = 7.04.
        // P0 = 4000/16π, k = 4000·0.5/64π; βhp = 1 − 0.4/12; 0.7·βhp·1570·2.7·1.1.
        PunchingRow{"circle, cone inside, the wedge biting",
                    Base(kCircle, 8, 0, 1.2),
                    1.6,
                    1.1,
                    4000,
                    0.5,
                    30,
                    false,
                    1.9,
                    0.96666666666666667,
                    7.0398863627192165,
                    1.6,
                    3.8,
                    2.7,
                    8.9563706143591730,
                    698.65449156291783,
                    89.366207318921502,
                    0,
                    0,
                    0,
                    0,
                    3155.229},
        // r = 2, c = 1.7 > r/√2: the segment r²·acos(c/r) − c√(r² − c²), ∫x dA = ⅔(r² − c²)^1.5;
        // the chord 2√1.11 = 2.107 cuts ab = 3.4: am = (1.6 + 2.107)/2.
        PunchingRow{"circle, cone inside, the chord cutting the cone's base",
                    Base(kCircle, 4, 0, 1.0),
                    1.6,
                    0.9,
                    1500,
                    0.3,
                    25,
                    false,
                    1.7,
                    0.98333333333333333,
                    2.1071307505705478,
                    1.6,
                    2.1071307505705478,
                    1.8535653752852739,
                    0.42818299393532035,
                    68.324748044432281,
                    165.9859317102744,
                    0,
                    0,
                    0,
                    0,
                    1802.8054874830867},
        // ab = 4.2 ≥ d = 4: the segment beyond the mast face 0.8, its chord 2√3.36.
        PunchingRow{"circle, cone reaching the edge: shear at the mast face",
                    Base(kCircle, 4),
                    1.6,
                    1.3,
                    1500,
                    0.3,
                    25,
                    true,
                    2.1,
                    0.95,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0.88570002853829475,
                    3.666060555964672,
                    4.7658787227540736,
                    446.24119719573596,
                    4639.0316739079148},
        // The arm 2 wide beyond c = 1.9: Al = 2.1·2, ∫x dA = 2·(16 − c²)/2; I = 2·8³/12 + 6·2³/12;
        // ab = 3.8 cut to a = 2: am = 1.8.
        PunchingRow{"cross, cone inside, cut to the arm",
                    Base(kCross, 8, 2, 1.2),
                    1.6,
                    1.1,
                    3000,
                    0.5,
                    30,
                    false,
                    1.9,
                    0.96666666666666667,
                    2,
                    1.6,
                    2,
                    1.8,
                    4.2,
                    532.04104477611940,
                    144.30703624733475,
                    0,
                    0,
                    0,
                    0,
                    2103.486},
        // a = 3, c = 1.4 < 1.5: the wedge's part of the centre square 1.5² − 1.4², then the arm
        // 2.5·3; ∫x dA = ⅔(1.5³ − 1.4³) + 3(16 − 2.25)/2.
        PunchingRow{"cross, cone's base inside the centre square",
                    Base(kCross, 8, 3, 0.8),
                    1.6,
                    0.6,
                    3000,
                    0.5,
                    30,
                    false,
                    1.4,
                    1.0,
                    3,
                    1.6,
                    2.8,
                    2.2,
                    7.79,
                    592.23453942825577,
                    90.01104819776274,
                    0,
                    0,
                    0,
                    0,
                    1450.68},
        // b = 4: ab = 4.2 ≥ 4; the arm 1.5 wide from 0.8 to 2, A0 = 1.5·1.3.
        PunchingRow{"cross, cone reaching the tip: shear at the mast face",
                    Base(kCross, 4, 1.5),
                    1.6,
                    1.3,
                    1200,
                    0.2,
                    30,
                    true,
                    2.1,
                    0.95,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0.88570002853829475,
                    1.5,
                    1.95,
                    237.03074161027482,
                    1898.0994461589926}),
    testing_support::ByCaseName());

// GB 55001-2021 on the published square of the working state (top at the ground, Gk = 1260):
// N = 1.3·2676 + 1.5·60 = 3568.8 at its own e = 1.5·1706/3568.8, less γG·Gk/A = 1.3·35 = 45.5;
// full contact along a side: Fl = (N/36 − 45.5)·4.16 + 2k/3·(27 − 2.2³), k = 1.5·1706/108.
TEST(PunchingCombinationTest, TakesTheFactoredLoadsOwnEccentricity) {
  TFoundationInput input = Base(kSquare, 6);
  input.LoadCase = TLoadCase::lcBasicStability;
  input.SelfWeight = 1416;
  input.MaxLiftLoad = 60;
  input.Moment = 1650;
  input.HorizontalLoad = 40;
  input.FoundationWeight = 1260;
  TCodeInput code = Code(1.7);
  code.Depth = 1.4;
  TStructuralInput structural;
  structural.Combination = TCombinationRule::crGb55001;
  const TBasicCombination combination =
      BasicCombination(input, code, structural, StandardLoads(input, code, structural));
  const TPunchingDesign result =
      PunchingInDirection(input, code, combination, 1.35, DesignPressure(input, combination, 0));
  EXPECT_TRUE(Near(result.Fl, 481.41570370370370));
  EXPECT_TRUE(Near(result.PjMax, 124.71666666666667));
  EXPECT_TRUE(Near(result.FlAtPeak, 124.71666666666667 * 4.16));
}

// ---------------------------------------------------------------------------------------------
// Bending at the mast face, worked out by hand (full contact, 0° governs at both faces).

struct BendingRow {
  std::string Name;
  TFoundationInput Input;
  double Mast, N, E, NetWeight;
  double Width, A1;
  double Area, Force, Moment;    // the near face, sagging
  double HeelForce, HeelMoment;  // the heel's face, hogging positive
};

class BendingDesignTest : public testing::TestWithParam<BendingRow> {};

TEST_P(BendingDesignTest, IntegratesThePartBeyondTheFace) {
  const BendingRow& row = GetParam();
  const TBasicCombination combination = Combination(row.Input, row.N, row.E, row.NetWeight);
  const TCodeInput code = Code(row.Mast);
  const TBendingMoment near = DesignBending(row.Input, code, combination, false);
  const TBendingMoment heel = DesignBending(row.Input, code, combination, true);
  for (const TBendingMoment* face : {&near, &heel}) {
    EXPECT_EQ(face->Governing.AxisDegrees, 0);
    EXPECT_EQ(face->Face, row.Mast / 2);
    EXPECT_TRUE(Near(face->Width, row.Width));
    EXPECT_TRUE(Near(face->A1, row.A1));
    EXPECT_TRUE(Near(face->Area, row.Area));
  }
  EXPECT_TRUE(Near(near.Force, row.Force));
  EXPECT_TRUE(Near(near.Moment, row.Moment));
  EXPECT_TRUE(Near(heel.Force, row.HeelForce));
  EXPECT_TRUE(Near(heel.Moment, row.HeelMoment));
}

INSTANTIATE_TEST_SUITE_P(
    Faces, BendingDesignTest,
    testing::Values(
        // The trapezoid of 8.2.11: MI = a1²/12·((2l + a')(pmax + p − 2g) + (pmax − p)·l) with
        // pmax = P0 + 3k, p = P0 + 0.85k, a1 = 2.15, l = 6, a' = 1.7; the heel's the same integral
        // ∫(P0 − g + kx)(−x − 0.85)·2|x| dx from −3 to −0.85, negated: it sags, no hogging.
        BendingRow{"square trapezoid", Base(kSquare, 6), 1.7, 3693.6, 1706.0 / 2736, 47.25, 6, 2.15,
                   8.2775, 833.27881458333333, 1123.4484034635417, 83.040435416666667,
                   -44.957809036458333},
        // The disc's segments beyond ±0.8, chord 2√(16 − 0.64) = 7.838.
        BendingRow{"circle segment", Base(kCircle, 8, 0, 1.2), 1.6, 4000, 0.5, 30,
                   7.8383671769061699, 3.2, 18.775667625310585, 1330.0548896816485,
                   1912.2039231786781, 531.64536521836419, -577.76567186201102},
        // The arm 2 wide from 0.8 to 4: a·∫(P0 − g + kx)(x − 0.8)dx.
        BendingRow{"cross arm", Base(kCross, 8, 2, 1.2), 1.6, 3000, 0.5, 30, 2, 3.2, 6.4,
                   751.62473347547974, 1294.3010660980810, 235.80383795309168,
                   -285.58464818763326}),
    testing_support::ByCaseName());

// ---------------------------------------------------------------------------------------------
// The governing direction where the base lifts off: the search finds at least the greatest value
// that the integration gives at any of many directions, and its own direction's value is the
// integration's there.

enum class TItem { itPunching, itNearMoment, itHeelMoment, itArmShear };

struct SearchRow {
  std::string Name;
  TFoundationInput Input;
  double N, E, H0;
  TItem Item;
  TPlanPart Part;
  double Section;
  // The direction that governs lies strictly between the arm (0°) and the diagonal (45°).
  bool BetweenArmAndDiagonal;
};

class GoverningDirectionTest : public testing::TestWithParam<SearchRow> {};

TEST_P(GoverningDirectionTest, FindsTheGreatestOverTheDirections) {
  const SearchRow& row = GetParam();
  const double g = 30;
  const double h0 = row.H0;
  const TBasicCombination combination = Combination(row.Input, row.N, row.E, g);
  const TCodeInput code = Code(1.6);
  const bool heel = row.Item == TItem::itHeelMoment;
  double found = 0;
  TDirectionalPressure governing;
  switch (row.Item) {
    case TItem::itPunching: {
      const TPunchingDesign design = DesignPunching(row.Input, code, combination, h0);
      ASSERT_FALSE(design.ConeOutside);
      found = design.Fl;
      governing = design.Governing;
      break;
    }
    case TItem::itNearMoment:
    case TItem::itHeelMoment: {
      const TBendingMoment design = DesignBending(row.Input, code, combination, heel);
      found = design.Moment;
      governing = design.Governing;
      break;
    }
    case TItem::itArmShear: {
      const TArmShearDesign design = DesignArmShear(row.Input, code, combination, h0);
      found = design.V;
      governing = design.Governing;
      break;
    }
  }
  const auto integrated = [&](const TDirectionalPressure& pressure) {
    const TIntegrated value = IntegrateNet(row.Part, pressure, g, row.Section, heel);
    const bool moment = row.Item == TItem::itNearMoment || heel;
    return moment ? (heel ? -value.Moment : value.Moment) : value.Force;
  };
  const Real scale = row.N * (1 + row.Input.SizeB);
  EXPECT_TRUE(Close(found, integrated(governing), scale));
  // Every 5°, and close round the direction found, where a coarse search would stop short.
  std::vector<double> directions;
  for (int degrees = 0; degrees <= 90; degrees += 5)
    directions.push_back(degrees);
  for (double offset : {-1.5, -0.5, -0.05, 0.05, 0.5, 1.5}) {
    const double degrees = governing.AxisDegrees + offset;
    if (degrees >= 0 && degrees <= 90)
      directions.push_back(degrees);
  }
  Real greatest = -1e300L;
  for (double degrees : directions) {
    const TDirectionalPressure pressure = DesignPressure(row.Input, combination, degrees);
    ASSERT_EQ(pressure.Outcome, TPressureOutcome::poCarried);
    greatest = std::max(greatest, integrated(pressure));
  }
  EXPECT_GE(found, greatest - 1e-11L * scale);
  if (row.BetweenArmAndDiagonal) {
    EXPECT_GT(governing.AxisDegrees, 0);
    EXPECT_LT(governing.AxisDegrees, 45);
  } else {
    EXPECT_EQ(governing.AxisDegrees, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    LiftOff, GoverningDirectionTest,
    testing::Values(
        SearchRow{"square punching", Base(kSquare, 6), kPublishedN, kPublishedE, 1.1,
                  TItem::itPunching, Wedge(1.9L, 3), 1.9, false},
        SearchRow{"square sagging at the mast face", Base(kSquare, 6), kPublishedN, kPublishedE,
                  1.1, TItem::itNearMoment, Wedge(0.8L, 3), 0.8, false},
        SearchRow{"square hogging at the heel", Base(kSquare, 6), kPublishedN, kPublishedE, 1.1,
                  TItem::itHeelMoment, Polygon({{-0.8L, -0.8L}, {-0.8L, 0.8L}, {-3, 3}, {-3, -3}}),
                  0.8, false},
        SearchRow{"cross punching", Base(kCross, 8, 2), 3000, 1.5, 1.1, TItem::itPunching,
                  Strip(1.9L, 4, 1), 1.9, false},
        SearchRow{"cross sagging at the mast face", Base(kCross, 8, 2), 3000, 1.5, 1.1,
                  TItem::itNearMoment, Strip(0.8L, 4, 1), 0.8, false},
        SearchRow{"cross hogging at the heel", Base(kCross, 8, 2), 3000, 1.5, 1.1,
                  TItem::itHeelMoment, Strip(-4, -0.8L, 1), 0.8, false},
        // The resultant near a slender arm's tip: along the arm the pressed part reaches back
        // over the transverse arm, which takes much of the load; turned toward the tip's corner
        // the zero-pressure line leaves the transverse arm and loads the checked arm more.
        SearchRow{"slender cross punching, load near the tip", Base(kCross, 8, 1), 3000, 2.6, 1.1,
                  TItem::itPunching, Strip(1.9L, 4, 0.5L), 1.9, true},
        SearchRow{"slender cross sagging, load near the tip", Base(kCross, 8, 1), 3000, 2.8, 1.1,
                  TItem::itNearMoment, Strip(0.8L, 4, 0.5L), 0.8, true},
        SearchRow{"cross arm shear, load near the tip", Base(kCross, 8, 2), 3000, 2.8, 1.6,
                  TItem::itArmShear, Strip(2.4L, 4, 1), 2.4, true}),
    testing_support::ByCaseName());

// The disc needs no search: turned away from the checked part, the pressure only moves off it.
TEST(CircleDirectionTest, TheMomentThroughThePartsMiddleGoverns) {
  const TFoundationInput input = Base(kCircle, 8, 0, 1.2);
  const TBasicCombination combination = Combination(input, 4000, 1.6, 30);
  const TCodeInput code = Code(1.6);
  const TPunchingDesign punching = DesignPunching(input, code, combination, 1.1);
  const TBendingMoment sagging = DesignBending(input, code, combination, false);
  const TBendingMoment hogging = DesignBending(input, code, combination, true);
  EXPECT_EQ(punching.Governing.AxisDegrees, 0);
  // The pressure turned by φ is the same as the disc's parts turned by −φ under it.
  for (double degrees : {10.0, 25.0, 45.0, 70.0, 90.0}) {
    const TDirectionalPressure turned = DesignPressure(input, combination, 0);
    const Real phi = Radians(degrees);
    const Real c = std::cos(phi);
    const Real s = std::sin(phi);
    const auto rotate = [c, s](Real x, Real y) {
      return TPlanPoint2{x * c - y * s, x * s + y * c};
    };
    // The punching wedge beyond 1.9 and the segments beyond ±0.8, each turned by −φ.
    const Real far = 8;
    const TPlanPart wedge =
        Polygon({rotate(1.9L, 1.9L), rotate(1.9L, -1.9L), rotate(far, -far), rotate(far, far)}, 4);
    const TIntegrated cone = IntegrateNet(wedge, turned, 30, 0, false);
    EXPECT_LT(cone.Force, punching.Fl) << degrees;
    // Sagging and hogging about the turned face: the lever along the turned x.
    const TPlanPart segment =
        Polygon({rotate(0.8L, -far), rotate(far, -far), rotate(far, far), rotate(0.8L, far)}, 4);
    const TPlanPart heelSegment = Polygon(
        {rotate(-far, -far), rotate(-0.8L, -far), rotate(-0.8L, far), rotate(-far, far)}, 4);
    const auto leverMoment = [&](const TPlanPart& part, Real sign) {
      return testing_support::PartIntegral(
          part, 0,
          [&](Real u, Real v) {
            const Real x = u * c + v * s;  // along the turned part's own axis
            return (PressureAt(turned, u) - 30) * (sign * x - 0.8L);
          },
          {ZeroLine(turned)});
    };
    EXPECT_LT(leverMoment(segment, 1), sagging.Moment) << degrees;
    EXPECT_LT(-leverMoment(heelSegment, -1), hogging.Moment) << degrees;
  }
}

// ---------------------------------------------------------------------------------------------
// The square along a side, by hand with the forms of 8.2.8, 8.2.9 and 8.2.11: h0 = h − as
// (as = 0.05), the basic combination 1.35 times the standard loads with Gk as typed, so that
// pj = 1.35·(pkmax − Gk/A) at the edge and pj,max·Al is the load that 8.2.8 allows to be taken;
// the exact Fl is never more. The moments hold where the base lifts off too.

TFoundationInput SquareCase(double b, double h, double total, double gk, double e) {
  TFoundationInput input = Base(kSquare, b, 0, h);
  input.LoadCase = TLoadCase::lcStormAttack;
  input.SelfWeight = total - gk;
  input.FoundationWeight = gk;
  input.Moment = total * e;
  return input;
}

TBasicCombination FactoredAsTyped(const TFoundationInput& input, double total, double gk,
                                  double e) {
  return Combination(input, 1.35 * total, e, 1.35 * gk / (input.SizeB * input.SizeB));
}

struct SquareSideRow {
  std::string Name;
  double B, H, Total, Gk, E;
  bool ConeOutside;
  double BetaHp;
  // Punching: pj,max, Al, pj,max·Al, Fl,R; shear: βhs, A0, Vs, Vs,R.
  double First, Second, Load, Resistance;
};

class SquareSideTest : public testing::TestWithParam<SquareSideRow> {};

TEST_P(SquareSideTest, ChecksTheConeOrTheMastFace) {
  const SquareSideRow& row = GetParam();
  const TFoundationInput input = SquareCase(row.B, row.H, row.Total, row.Gk, row.E);
  const TBasicCombination combination = FactoredAsTyped(input, row.Total, row.Gk, row.E);
  const TPunchingDesign result = PunchingInDirection(input, Code(1.7), combination, row.H - 0.05,
                                                     DesignPressure(input, combination, 0));
  EXPECT_TRUE(Near(result.Ab, 1.7 + 2 * (row.H - 0.05)));
  EXPECT_EQ(result.ConeOutside, row.ConeOutside);
  EXPECT_TRUE(Near(result.BetaHp, row.BetaHp));
  if (!row.ConeOutside) {
    EXPECT_TRUE(Near(result.Am, (1.7 + result.Ab) / 2));
    EXPECT_TRUE(Near(result.PjMax, row.First));
    EXPECT_TRUE(Near(result.Al, row.Second));
    EXPECT_TRUE(Near(result.FlAtPeak, row.Load));
    EXPECT_LE(result.Fl, result.FlAtPeak);
    EXPECT_TRUE(Near(result.FlResistance, row.Resistance));
    EXPECT_EQ(result.Holds, result.Fl <= result.FlResistance);
  } else {
    EXPECT_TRUE(Near(result.BetaHs, row.First));
    EXPECT_TRUE(Near(result.A0, row.Second));
    EXPECT_TRUE(Near(result.Vs, row.Load));
    EXPECT_TRUE(Near(result.VsResistance, row.Resistance));
    EXPECT_EQ(result.Holds, result.Vs <= result.VsResistance);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cones, SquareSideTest,
    testing::Values(
        // The published square: h0 = 1.35, ab = 4.4 < 6, am = 3.05, βhp = 1 − 0.6/12 = 0.95;
        // pj = 1.35·(177.0424 − 1260/36), Al = 0.8·6 − 0.8², 0.7·0.95·1570·3.05·1.35.
        SquareSideRow{"cone inside, published square", 6, 1.4, 2676, 1260, 3533.8 / 2676, false,
                      0.95, 191.75725379377866, 4.16, 797.7101757821192, 4298.875875},
        // b = 5, h = 0.7 (βhp 1.0): ab = 3.0, full contact: pkmax = 60·(1 + 0.6) = 96,
        // pj = 1.35·(96 − 24), Al = 1·5 − 1, 0.7·1570·2.35·0.65.
        SquareSideRow{"cone inside, thin slab", 5, 0.7, 1500, 600, 0.5, false, 1.0, 97.2, 4.0,
                      388.8, 1678.7225},
        // b = 4, ab = 4.4 ≥ 4: shear at the mast face over a1 = 1.15, full contact from 218.75
        // at the edge falling 46.875 kPa/m, less Gk/A = 50: Vs = 1.35·4·(220.56641 − 57.5);
        // βhs = (800/1350)^¼, A0 = 4·1.35.
        SquareSideRow{"cone outside, shear", 4, 1.4, 2000, 800, 0.5, true, 0.95, 0.8773826753016617,
                      5.4, 880.55859375, 5206.91522484524},
        // h0 = 0.65 m counts as 800 mm: βhs = 1.
        SquareSideRow{"cone outside, thin slab, βhs at one", 2.5, 0.7, 1000, 300, 0.2, true, 1.0,
                      1.0, 1.625, 238.2912, 1785.875},
        // h0 = 2.45 m counts as 2000 mm: βhs = 0.4^¼; βhp 0.9 from h = 2 m.
        SquareSideRow{"cone outside, thick slab, βhs at its least", 4.5, 2.5, 3000, 1500, 0.6, true,
                      0.9, 0.7952707287670506, 11.025, 1324.4, 9635.87790333775}),
    testing_support::ByCaseName());

struct SquareMomentRow {
  std::string Name;
  double E;
  double EdgePressure, SectionPressure, Moment, HeelMoment;
};

class SquareMomentTest : public testing::TestWithParam<SquareMomentRow> {};

TEST_P(SquareMomentTest, TakesTheMomentAtTheMastFace) {
  const SquareMomentRow& row = GetParam();
  // The published square: b = 6, h = 1.4, total 2676 with Gk = 1260, mast 1.7: a1 = 2.15,
  // G/A = 1.35·1260/36 = 47.25.
  const TFoundationInput input = SquareCase(6, 1.4, 2676, 1260, row.E);
  const TBasicCombination combination = FactoredAsTyped(input, 2676, 1260, row.E);
  const TDirectionalPressure pressure = DesignPressure(input, combination, 0);
  const TBendingMoment near = BendingInDirection(input, Code(1.7), combination, false, pressure);
  const TBendingMoment heel = BendingInDirection(input, Code(1.7), combination, true, pressure);
  EXPECT_EQ(near.A1, 2.15);
  EXPECT_EQ(near.Width, 6);
  EXPECT_TRUE(Near(near.Governing.Peak, row.EdgePressure));
  EXPECT_TRUE(Near(PressureAtDepth(near.Governing, near.A1), row.SectionPressure));
  EXPECT_TRUE(Near(near.Moment, row.Moment));
  EXPECT_TRUE(Near(heel.Moment, row.HeelMoment));
}

INSTANTIATE_TEST_SUITE_P(
    PressedLengths, SquareMomentTest,
    testing::Values(
        // e = 0.5 ≤ b/6: full contact, 74.33·(1 ± 0.5); the far side pressed throughout, so the
        // heel sags.
        SquareMomentRow{"full contact, the heel sagging", 0.5, 150.525, 114.56625,
                        983.3801049218749, -137.52992007812358},
        // The published e = 1.3206: pressed 5.0383 m from the edge, beyond the section; the far
        // cantilever lifts off from 1.1883 m past its mast face and hogs.
        SquareMomentRow{"partial contact past the section, the heel hogging", 3533.8 / 2676,
                        239.0072537937787, 137.0162183868745, 1721.4258495112447,
                        460.3883576492567},
        // e = 2.4: pressed 3·0.6 = 1.8 m < a1, nothing at the section; the trapezoid integrated
        // where it is pressed.
        SquareMomentRow{"pressed length ending inside the cantilever", 2.4, 669.0, 0,
                        4197.670031249948, 498.70996874999923}),
    testing_support::ByCaseName());

// The published square lifts off: the net pressure over the trapezoid falls from 191.76 kPa at
// the edge, so its exact resultant lies below 8.2.8's bound pj,max·Al = 797.7 kN.
TEST(SquareSideRelationTest, TheExactLoadLiesBelowTheEdgeBound) {
  const TFoundationInput input = SquareCase(6, 1.4, 2676, 1260, 3533.8 / 2676);
  const TBasicCombination combination = FactoredAsTyped(input, 2676, 1260, 3533.8 / 2676);
  const TPunchingDesign punching = PunchingInDirection(input, Code(1.7), combination, 1.35,
                                                       DesignPressure(input, combination, 0));
  EXPECT_TRUE(Near(punching.FlAtPeak, 797.7101757821192));
  // Along a side the pressure over the trapezoid is linear in x (the zero line lies at
  // 3 − 5.0383 m): Fl = (pj,edge − σ'·(3 − x̄))·Al with x̄ its centroid, ⅔(27 − c³)/(9 − c²).
  const TDirectionalPressure& pressure = punching.Governing;
  const double slope = (pressure.Peak - pressure.FarPressure) / pressure.PressedDepth;
  const double centroid = 2.0 / 3 * (27 - 2.2 * 2.2 * 2.2) / 4.16;
  EXPECT_LT(punching.Fl, punching.FlAtPeak);
  EXPECT_TRUE(Near(punching.Fl, (punching.PjMax - slope * (3 - centroid)) * 4.16));
}

// ---------------------------------------------------------------------------------------------
// Bars across an arm.

struct ArmBarsRow {
  std::string Name;
  double Required, Width;
  std::optional<TArmBars> Expected;
};

class ArmBarsTest : public testing::TestWithParam<ArmBarsRow> {};

TEST_P(ArmBarsTest, CountsTheLeastAreaWithinTheSpacings) {
  const ArmBarsRow& row = GetParam();
  const std::optional<TArmBars> result = ProposeArmBars(row.Required, row.Width, 0.04);
  ASSERT_EQ(result.has_value(), row.Expected.has_value());
  if (!result)
    return;
  EXPECT_EQ(result->Count, row.Expected->Count);
  EXPECT_EQ(result->Diameter, row.Expected->Diameter);
  EXPECT_TRUE(Near(result->Spacing, row.Expected->Spacing));
  EXPECT_TRUE(Near(result->Area, row.Expected->Area));
  EXPECT_EQ(result->Required, row.Required);
}

INSTANTIATE_TEST_SUITE_P(
    Arms, ArmBarsTest,
    testing::Values(
        // 2000 − 80 − 12 = 1908 mm between the outer bars: at most 200 apart takes 11 bars.
        ArmBarsRow{"the least count of 12 mm", 0, 2,
                   TArmBars{11, 12, 190.8, 1244.0706908215581, 0}},
        // 4000 mm²: 20 bars of 16 (5120 in n·φ²) beat 16 of 18 (5184), 13 of 20 (5200) and 11 of
        // 22 (5324); 12 and 14 mm would lie closer than 100 mm.
        ArmBarsRow{"by area", 4000, 2, TArmBars{20, 16, 1904.0 / 19, 4021.2385965949352, 4000}},
        ArmBarsRow{"beyond the table", 1e6, 2, std::nullopt},
        // 150 − 80 − φ < 100 mm: not even two bars fit.
        ArmBarsRow{"arm too narrow for two bars", 0, 0.15, std::nullopt}),
    testing_support::ByCaseName());

// ---------------------------------------------------------------------------------------------
// The bars and h0 solved together.

struct BarsRow {
  std::string Name;
  TFoundationShape Shape;
  double H, Moment, Width, AsMin;
  TDepthIteration Iteration;
  int Steps;
  double H0Outer, H0, AsRequired;
  int Diameter, Spacing, Count;  // Count for the cross, Spacing per metre otherwise
  double AsProvided;
  bool Holds;
};

class DesignBarsTest : public testing::TestWithParam<BarsRow> {};

TEST_P(DesignBarsTest, SolvesTheDepthWithTheDiameter) {
  const BarsRow& row = GetParam();
  const TFoundationInput input = Base(row.Shape, 8, 2, row.H);
  const TBarDesign result = DesignBars(input, Code(1.6), 0.04, row.Moment, row.Width, row.AsMin);
  EXPECT_EQ(result.Iteration, row.Iteration);
  EXPECT_EQ(result.Steps, row.Steps);
  EXPECT_TRUE(Near(result.H0Outer, row.H0Outer));
  EXPECT_TRUE(Near(result.H0, row.H0));
  EXPECT_EQ(result.AsMin, row.AsMin);
  EXPECT_EQ(result.Holds, row.Holds);
  if (!row.Holds) {
    EXPECT_FALSE(result.Bars.has_value());
    EXPECT_FALSE(result.ArmBars.has_value());
    return;
  }
  EXPECT_TRUE(Near(result.AsRequired, row.AsRequired));
  EXPECT_TRUE(Near(result.AsProvided, row.AsProvided));
  EXPECT_TRUE(Near(result.Ratio, row.AsRequired / row.AsProvided));
  if (row.Shape == kCross) {
    ASSERT_TRUE(result.ArmBars.has_value());
    EXPECT_FALSE(result.Bars.has_value());
    EXPECT_EQ(result.ArmBars->Count, row.Count);
    EXPECT_EQ(result.ArmBars->Diameter, row.Diameter);
    EXPECT_TRUE(Near(result.ArmBars->Required, row.AsRequired));
  } else {
    ASSERT_TRUE(result.Bars.has_value());
    EXPECT_FALSE(result.ArmBars.has_value());
    EXPECT_EQ(result.Bars->Diameter, row.Diameter);
    EXPECT_EQ(result.Bars->Spacing, row.Spacing);
    EXPECT_TRUE(Near(result.Bars->RequiredPerMetre, row.AsRequired / row.Width));
  }
}

constexpr auto kConverged = TDepthIteration::diConverged;

INSTANTIATE_TEST_SUITE_P(
    Depths, DesignBarsTest,
    testing::Values(
        // h0 = 0.5 − 0.04 − 0.018: As 1981.1 → 22@190; at h0 0.427 As 2058.6 → 20@150; at
        // h0 0.43 As 2042.56 → 20@150 again.
        BarsRow{"converges", kSquare, 0.5, 300, 1, 1000, kConverged, 3, 0.45, 0.43,
                2042.5619470899059, 20, 150, 0, 2094.3951023931955, true},
        // h = 1.2, 1 m wide, As,min 1800: 12 → As 1983.0 → 22@190 (2000.7); at h0 1.127 As 2010.46
        // → 16@100 (2010.62); at h0 1.136 As 1993.9 → 22@190 again. The bars at the smaller h0,
        // 16@100, are kept, and at their own h0 1.136 need 1993.9 only.
        BarsRow{"alternates between two diameters", kSquare, 1.2, 800, 1, 1800,
                TDepthIteration::diAlternated, 3, 1.152, 1.136, 1993.9027462786908, 16, 100, 0,
                2010.6192982974677, true},
        // h = 0.3, h0 0.242: αs = 450/(16700·0.242²) = 0.46, ξ = 0.72 > 0.518.
        BarsRow{"section too small", kSquare, 0.3, 450, 1, 0, TDepthIteration::diSectionTooSmall, 0,
                0.254, 0.242, 0, 0, 0, 0, 0, false},
        // h = 0.05: 0.05 − 0.04 − 0.018 leaves nothing.
        BarsRow{"no depth left", kSquare, 0.05, 10, 1, 0, TDepthIteration::diSectionTooSmall, 0,
                0.004, -0.008, 0, 0, 0, 0, 0, false},
        // As,min 7500 mm²/m beyond 28@100's 6158.
        BarsRow{"beyond the table", kSquare, 5, 100, 1, 7500, TDepthIteration::diNoLayout, 1, 4.954,
                4.942, 0, 0, 0, 0, 0, false},
        // The cross's arm 2 wide, h = 1.2, the minimum 0.15 %·2·1.2 = 3600 mm² governs: 18 bars
        // of 16 at (2000 − 80 − 16)/17 = 112 mm; at h0 1.136 the same.
        BarsRow{"cross arm, counted", kCross, 1.2, 1294.3010660980810, 2, 3600, kConverged, 2,
                1.152, 1.136, 3600, 16, 0, 18, 3619.1147369354418, true}),
    testing_support::ByCaseName());

// ---------------------------------------------------------------------------------------------
// The top bars: by the moment, by GB 50010-2010 8.5.3, by the detailing mat.

struct TopRow {
  std::string Name;
  TFoundationShape Shape;
  double H, Moment, Width;
  const char* Steel;
  bool HeelLifts, Hogging;
  double RhoMin, Hcr, HcrUsed, AsLeastRatio, AsDetailing;
  TTopGoverning Governing;
  int Diameter, Spacing, Count;
  double H0;
};

class TopBarsTest : public testing::TestWithParam<TopRow> {};

TEST_P(TopBarsTest, TakesTheLargestOfTheMomentAndTheMinimums) {
  const TopRow& row = GetParam();
  const TFoundationInput input = Base(row.Shape, 8, 2, row.H);
  TCodeInput code = Code(1.6);
  code.Steel = *SteelGradeByKey(row.Steel);
  TBendingMoment moment;
  moment.Moment = row.Moment;
  moment.Width = row.Width;
  moment.Governing.FullContact = !row.HeelLifts;
  const TTopDesign result = DesignTopBars(input, code, 0.04, moment);
  EXPECT_EQ(result.Hogging, row.Hogging);
  EXPECT_EQ(result.HeelLifts, row.HeelLifts);
  EXPECT_TRUE(Near(result.RhoMin, row.RhoMin));
  EXPECT_TRUE(Near(result.Hcr, row.Hcr));
  EXPECT_TRUE(Near(result.HcrUsed, row.HcrUsed));
  EXPECT_TRUE(Near(result.AsLeastRatio, row.AsLeastRatio));
  EXPECT_TRUE(Near(result.AsDetailing, row.AsDetailing));
  EXPECT_EQ(result.Governing, row.Governing);
  EXPECT_EQ(result.Bars.Iteration, kConverged);
  EXPECT_TRUE(Near(result.Bars.H0, row.H0));
  ASSERT_TRUE(result.Holds);
  if (row.Shape == kCross) {
    ASSERT_TRUE(result.Bars.ArmBars.has_value());
    EXPECT_EQ(result.Bars.ArmBars->Count, row.Count);
    EXPECT_EQ(result.Bars.ArmBars->Diameter, row.Diameter);
  } else {
    ASSERT_TRUE(result.Bars.Bars.has_value());
    EXPECT_EQ(result.Bars.Bars->Diameter, row.Diameter);
    EXPECT_EQ(result.Bars.Bars->Spacing, row.Spacing);
  }
}

constexpr double kDetailingPerMetre = 565.48667764616278;  // π·12²/4·1000/200

INSTANTIATE_TEST_SUITE_P(
    Mats, TopBarsTest,
    testing::Values(
        // 1 m wide, h = 0.5: hcr = 1.05·√(300/(0.002·360·1000)) = 0.678 > h, so ρmin·b·h = 1000;
        // As,calc = 2042.6 at h0 0.43 (the row "converges" above) governs: 20@150.
        TopRow{"by the hogging moment", kSquare, 0.5, 300, 1, "HRB400", true, true, 0.002,
               0.67777208558629795, 0.5, 1000, kDetailingPerMetre, TTopGoverning::tgMoment, 20, 150,
               0, 0.43},
        // Today's published heel, MI,top = 460.39 kN·m over 6 m, which today got C12@200 with no
        // minimum: hcr = 1.05·√(460.39/(0.002·360·1000·6)) = 0.3428 m, ρmin·hcr·b = 4113.3 mm²,
        // 685.6 mm²/m against As,calc 954 and the mat's 565.5: 12@160 (706.9).
        TopRow{"by the minimum of 8.5.3", kSquare, 1.4, 460.3883576492567, 6, "HRB400", true, true,
               0.002, 0.34277535710978026, 0.34277535710978026, 4113.3042853173632,
               6 * kDetailingPerMetre, TTopGoverning::tgLeastRatio, 12, 160, 0, 1.342},
        // HRB335: 45·1.57/300 = 0.2355 % > 0.2 %; hcr = 0.34603, 4889.5 mm², 814.9 mm²/m: 14@180
        // (855.2) rather than 12@130 (870.0); h0 = 1.4 − 0.04 − 0.021.
        TopRow{"by the minimum of 8.5.3 with its strength ratio", kSquare, 1.4, 460.3883576492567,
               6, "HRB335", true, true, 0.002355, 0.34603478407200315, 0.34603478407200315,
               4889.4714989374045, 6 * kDetailingPerMetre, TTopGoverning::tgLeastRatio, 14, 180, 0,
               1.339},
        // hcr = 1.05·√(100/4320) = 0.1598 m: 1917 mm² below the mat's 3392.9.
        TopRow{"by the detailing mat, little hogging", kSquare, 1.4, 100, 6, "HRB400", true, true,
               0.002, 0.15975241260567345, 0.15975241260567345, 1917.0289512680814,
               6 * kDetailingPerMetre, TTopGoverning::tgDetailing, 12, 200, 0, 1.342},
        TopRow{"by the detailing mat, the base pressed whole", kCircle, 1.4, -44.96, 7.84, "HRB400",
               false, false, 0.002, 0, 0, 0, 7.84 * kDetailingPerMetre, TTopGoverning::tgDetailing,
               12, 200, 0, 1.342},
        // The arm 2 wide: eleven 12 mm bars no more than 200 mm apart.
        TopRow{"cross arm, by the detailing count", kCross, 1.2, -285.58, 2, "HRB400", false, false,
               0.002, 0, 0, 0, 1244.0706908215581, TTopGoverning::tgDetailing, 12, 0, 11, 1.142}),
    testing_support::ByCaseName());

TEST(BottomBarsTest, TakesAtLeastTheMinimumRatio) {
  // The cross arm's row above, through the bottom's own minimum 0.15 %·2·1.2 = 3600 mm².
  TBendingMoment moment;
  moment.Moment = 1294.3010660980810;
  moment.Width = 2;
  const TBottomDesign result = DesignBottomBars(Base(kCross, 8, 2, 1.2), Code(1.6), 0.04, moment);
  EXPECT_TRUE(Near(result.Bars.AsMin, 3600));
  EXPECT_TRUE(Near(result.Bars.AsRequired, 3600));
  ASSERT_TRUE(result.Bars.ArmBars.has_value());
  EXPECT_EQ(result.Bars.ArmBars->Count, 18);
  EXPECT_TRUE(result.Holds);
}

// ---------------------------------------------------------------------------------------------
// Shear of the cross's arms, under a uniform net pressure pj over the arm beyond the section at
// at/2 + h0 = 1.8: V = pj·2·2.2. βhs = 0.8^¼; 0.7·βhs·1570·2·1.0 = 2078.74, 0.7·1570·2 = 2198,
// 0.25·16700·2 = 8350.

struct ShearRow {
  std::string Name;
  double B, A, H0, Pj;
  TArmShearOutcome Outcome;
  double V, AsvCalc, Asv;
  bool Holds;
};

class ArmShearTest : public testing::TestWithParam<ShearRow> {};

TEST_P(ArmShearTest, ChecksTheConcreteThenTheStirrups) {
  const ShearRow& row = GetParam();
  const TFoundationInput input = Base(kCross, row.B, row.A, 1.2);
  // g = 50 and N/A = pj + 50 over the whole cross.
  const TBasicCombination combination =
      Combination(input, (row.Pj + 50) * row.A * (2 * row.B - row.A), 0, 50);
  const TArmShearDesign result = DesignArmShear(input, Code(1.6), combination, row.H0);
  EXPECT_EQ(result.Outcome, row.Outcome);
  EXPECT_EQ(result.Governing.AxisDegrees, 0);
  EXPECT_TRUE(Near(result.Section, 0.8 + row.H0));
  EXPECT_EQ(result.Width, row.A);
  EXPECT_TRUE(Near(result.V, row.V));
  EXPECT_EQ(result.Fyv, 360);
  EXPECT_TRUE(Near(result.AsvCalc, row.AsvCalc));
  EXPECT_TRUE(Near(result.Asv, row.Asv));
  EXPECT_EQ(result.Holds, row.Holds);
  if (row.Outcome == TArmShearOutcome::asNoSection)
    return;
  const double betaHs = std::pow(800 / (1000 * row.H0), 0.25);
  EXPECT_TRUE(Near(result.BetaHs, betaHs));
  EXPECT_TRUE(Near(result.Resistance, 700 * betaHs * 1.57 * row.A * row.H0));
  EXPECT_TRUE(Near(result.ConcreteShare, 700 * 1.57 * row.A * row.H0));
  EXPECT_TRUE(Near(result.SectionLimit, 250 * 16.7 * row.A * row.H0));
  EXPECT_TRUE(Near(result.Ratio, row.V / result.Resistance));
}

INSTANTIATE_TEST_SUITE_P(
    Arms, ArmShearTest,
    testing::Values(
        ShearRow{"the concrete carries it", 8, 2, 1.0, 300, TArmShearOutcome::asConcrete, 1320, 0,
                 0, true},
        // (2640 − 2198)/(360·1.0) = 1227.8 mm²/m below 0.24·1.57/360·2000·1000 = 2093.3.
        ShearRow{"stirrups at their minimum", 8, 2, 1.0, 600, TArmShearOutcome::asStirrups, 2640,
                 (2640 - 2198) / 0.36, 0.24 * 1.57 / 360 * 2e6, true},
        // (4400 − 2198)/0.36 = 6116.7 mm²/m.
        ShearRow{"stirrups by the shear", 8, 2, 1.0, 1000, TArmShearOutcome::asStirrups, 4400,
                 (4400 - 2198) / 0.36, (4400 - 2198) / 0.36, true},
        ShearRow{"section too small", 8, 2, 1.0, 2000, TArmShearOutcome::asSectionTooSmall, 8800, 0,
                 0, false},
        // 0.8 + 1.3 = 2.1 beyond the tip at 2.
        ShearRow{"no arm beyond the section", 4, 1.5, 1.3, 300, TArmShearOutcome::asNoSection, 0, 0,
                 0, true}),
    testing_support::ByCaseName());

// ---------------------------------------------------------------------------------------------
// The whole slab.

struct SlabRow {
  std::string Name;
  TFoundationInput Input;
  std::optional<double> Mast;
  double Cover, N, E;
  TSlabOutcome Outcome;
};

class DesignSlabTest : public testing::TestWithParam<SlabRow> {};

TEST_P(DesignSlabTest, DesignsEveryItemAtTheBottomMatsDepth) {
  const SlabRow& row = GetParam();
  TCodeInput code;
  code.Mast = row.Mast;
  TStructuralInput structural;
  structural.Cover = row.Cover;
  const TBasicCombination combination = Combination(row.Input, row.N, row.E, 35);
  const TSlabDesign result = DesignSlab(row.Input, code, structural, combination);
  EXPECT_EQ(result.Outcome, row.Outcome);
  EXPECT_EQ(result.Cover, row.Cover);
  EXPECT_EQ(result.Combination.N, row.N);
  if (row.Outcome != TSlabOutcome::soDesigned) {
    EXPECT_FALSE(result.Holds);
    EXPECT_FALSE(result.ArmShear.has_value());
    return;
  }
  EXPECT_EQ(result.Pressure, TPressureOutcome::poCarried);
  EXPECT_EQ(result.Punching.H0, result.Bottom.Bars.H0);
  // The bottom mat's inner layer: h − c − 1.5·φ.
  ASSERT_TRUE(result.Bottom.Holds);
  ASSERT_EQ(result.Bottom.Bars.ArmBars.has_value(), row.Input.Shape == kCross);
  const int diameter = row.Input.Shape == kCross ? result.Bottom.Bars.ArmBars->Diameter
                                                 : result.Bottom.Bars.Bars->Diameter;
  EXPECT_TRUE(Near(result.Bottom.Bars.H0, row.Input.SizeH - row.Cover - 1.5e-3 * diameter));
  EXPECT_EQ(result.Bottom.Moment.Moment, DesignBending(row.Input, code, combination, false).Moment);
  EXPECT_EQ(result.Top.Moment.Moment, DesignBending(row.Input, code, combination, true).Moment);
  EXPECT_EQ(result.ArmShear.has_value(), row.Input.Shape == kCross);
  if (result.ArmShear) {
    EXPECT_EQ(result.ArmShear->H0, result.Punching.H0);
  }
  EXPECT_EQ(result.Holds, result.Bottom.Holds && result.Top.Holds && result.Punching.Holds &&
                              (!result.ArmShear || result.ArmShear->Holds));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, DesignSlabTest,
    testing::Values(
        SlabRow{"square", Base(kSquare, 6), 1.7, 0.04, kPublishedN, kPublishedE,
                TSlabOutcome::soDesigned},
        SlabRow{"circle", Base(kCircle, 7), 1.7, 0.05, kPublishedN, 1.2, TSlabOutcome::soDesigned},
        SlabRow{"cross", Base(kCross, 8, 2), 1.6, 0.04, 3000, 1.5, TSlabOutcome::soDesigned},
        SlabRow{"no mast", Base(kSquare, 6), std::nullopt, 0.04, kPublishedN, kPublishedE,
                TSlabOutcome::soNoMast},
        SlabRow{"cover below forty millimetres", Base(kSquare, 6), 1.7, 0.035, kPublishedN,
                kPublishedE, TSlabOutcome::soCoverTooSmall},
        SlabRow{"the ground cannot carry it", Base(kSquare, 6), 1.7, 0.04, kPublishedN, 3.1,
                TSlabOutcome::soNoPressure},
        SlabRow{"no depth left", Base(kSquare, 6, 0, 0.05), 1.7, 0.04, kPublishedN, kPublishedE,
                TSlabOutcome::soNoDepth}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace cranebase
