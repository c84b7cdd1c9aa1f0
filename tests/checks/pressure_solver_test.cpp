// The ground pressure without tension under any base, in any direction: held to the closed forms
// where they exist, to the design's own equations solved to full precision, to numerical
// integration over the plan, and to the same bits in every build of the extended type.
#include "checks/pressure_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "checks/check_fixture.h"
#include "checks/checks.h"
#include "checks/equilibrium.h"
#include "core/arithmetic.h"
#include "support/case_name.h"
#include "support/plan_integration.h"

namespace cranebase {
namespace {

using testing_support::PrintTo;
using testing_support::Real;

constexpr Real kPiL = 3.141592653589793238462643383279502884L;
constexpr auto kCarried = TPressureOutcome::poCarried;

// The closed forms and the design's equations against the solver: relative to the peak.
constexpr double kClosedFormTolerance = 1e-9;

testing::AssertionResult RelativelyNear(double actual, Real expected, double tolerance) {
  const Real error = std::fabs(actual - expected) / std::fabs(expected);
  if (error <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual << " against " << static_cast<double>(expected)
                                     << ": relative error " << static_cast<double>(error);
}

// ---------------------------------------------------------------------------------------------
// Sine and cosine of the directions.

long double ToLong(Ext value) {
  return static_cast<long double>(ToDouble(value)) +
         static_cast<long double>(ToDouble(value - ToDouble(value)));
}

// A few units in the last place of the extended type, for values up to 1.
constexpr long double kCosineTolerance = 0x1p-62L;

struct CosineRow {
  std::string Name;
  double Degrees;
  std::function<Ext()> Cos, Sin;  // exact values, as square roots
};

class DirectionCosinesTest : public testing::TestWithParam<CosineRow> {};

TEST_P(DirectionCosinesTest, MatchesTheExactValues) {
  const CosineRow& row = GetParam();
  const TDirectionCosines value = DirectionCosines(row.Degrees);
  EXPECT_LE(std::fabs(ToLong(value.Cos - row.Cos())), kCosineTolerance);
  EXPECT_LE(std::fabs(ToLong(value.Sin - row.Sin())), kCosineTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    KnownAngles, DirectionCosinesTest,
    testing::Values(CosineRow{"zero", 0, [] { return Ext(1); }, [] { return Ext(0); }},
                    // sin 15° = (√6 − √2)/4, cos 15° = (√6 + √2)/4.
                    CosineRow{"fifteen", 15, [] { return (Sqrt(6) + Sqrt(2)) / 4; },
                              [] { return (Sqrt(6) - Sqrt(2)) / 4; }},
                    CosineRow{"thirty", 30, [] { return Sqrt(3) / 2; }, [] { return Ext(0.5); }},
                    CosineRow{"forty-five", 45, [] { return Sqrt(Ext(0.5)); },
                              [] { return Sqrt(Ext(0.5)); }},
                    CosineRow{"sixty", 60, [] { return Ext(0.5); }, [] { return Sqrt(3) / 2; }},
                    CosineRow{"seventy-five", 75, [] { return (Sqrt(6) - Sqrt(2)) / 4; },
                              [] { return (Sqrt(6) + Sqrt(2)) / 4; }},
                    CosineRow{"ninety", 90, [] { return Ext(0); }, [] { return Ext(1); }}),
    testing_support::ByCaseName());

// Against the C library over the quarter turn, and rising and falling with the angle all the way,
// also across 45°, where the series hands over to the complement.
TEST(DirectionCosinesSweep, FollowsTheLibraryAndIsMonotonic) {
  TDirectionCosines previous = DirectionCosines(0);
  for (int step = 1; step <= 9000; ++step) {
    const double degrees = step / 100.0;
    const TDirectionCosines value = DirectionCosines(degrees);
    const long double radians = degrees * kPiL / 180;
    EXPECT_LE(std::fabs(ToLong(value.Cos) - std::cos(radians)), 1e-18L) << degrees;
    EXPECT_LE(std::fabs(ToLong(value.Sin) - std::sin(radians)), 1e-18L) << degrees;
    EXPECT_LE(std::fabs(ToLong(value.Cos * value.Cos + value.Sin * value.Sin - 1)),
              kCosineTolerance)
        << degrees;
    EXPECT_TRUE(value.Sin > previous.Sin && value.Cos < previous.Cos) << degrees;
    previous = value;
  }
  const double below = std::nextafter(45.0, 0.0);
  const double above = std::nextafter(45.0, 90.0);
  EXPECT_TRUE(DirectionCosines(below).Sin < DirectionCosines(45).Sin);
  EXPECT_TRUE(DirectionCosines(45).Sin < DirectionCosines(above).Sin);
  EXPECT_TRUE(DirectionCosines(below).Cos > DirectionCosines(45).Cos);
  EXPECT_TRUE(DirectionCosines(45).Cos > DirectionCosines(above).Cos);
}

// The same bits in every build: the hardware extended type, the software one and WebAssembly all
// run this test with the values the x87 build gives. Only +, −, ×, ÷, √ and the core's arcsine
// enter, each rounded alike everywhere, so any other library function creeping in shows here.
TEST(PressureDeterminism, GivesTheSameBitsInEveryBuild) {
  const TDirectionCosines at17 = DirectionCosines(17);
  const TExtendedBits cosBits = BitsOf(at17.Cos);
  const TExtendedBits sinBits = BitsOf(at17.Sin);
  EXPECT_EQ(cosBits.SignExponent, 0x3FFE);
  EXPECT_EQ(cosBits.Significand, 0xF4D06373DED8FB4Du);
  EXPECT_EQ(sinBits.SignExponent, 0x3FFD);
  EXPECT_EQ(sinBits.Significand, 0x95B1BE7C1EAE3A0Eu);

  // The published square: 0° and 45° by the kern formulas' own equations, the governing peak
  // through the search; and a cross whose worst direction lies inside the range, with part of it
  // lifted, where the search and the arcsine of the moment's direction both enter.
  const TPeakPressure square = FindPeakPressure(SquareOutline(6), 2676, 3533.8 / 2676);
  EXPECT_EQ(square.AtZero.Peak, 0x1.6215b6cac355dp+7);
  EXPECT_EQ(square.Governing.Peak, 0x1.c9a6b0931bc15p+7);
  const TPeakPressure cross = FindPeakPressure(CrossOutline(1.5, 8), 1000, 1.9);
  EXPECT_EQ(cross.Governing.Peak, 0x1.b07c8fd5bd13ap+7);
  EXPECT_EQ(cross.Governing.LoadDegrees, 0x1.2a563e42fc0ddp+3);
  EXPECT_EQ(cross.Governing.ContactRatio, 0x1.623f679b4a94p-1);
  const TDirectionalPressure circle = SolvePressure(CircleOutline(4), 1000, 1, 0);
  EXPECT_EQ(circle.Peak, 0x1.1b491e9998155p+8);
}

// ---------------------------------------------------------------------------------------------
// Hand-worked cases, one per branch of each shape.

struct PressureRow {
  std::string Name;
  TBaseOutline Outline;
  double Load, E, AxisDegrees;
  bool FullContact;
  double Peak, FarPressure, PressedDepth, ContactRatio;
};

class SolvePressureTest : public testing::TestWithParam<PressureRow> {};

TEST_P(SolvePressureTest, GivesTheHandWorkedDistribution) {
  const PressureRow& row = GetParam();
  const TDirectionalPressure result = SolvePressure(row.Outline, row.Load, row.E, row.AxisDegrees);
  ASSERT_EQ(result.Outcome, kCarried);
  EXPECT_EQ(result.FullContact, row.FullContact);
  EXPECT_NEAR(result.Peak, row.Peak, 5e-9 * row.Peak);
  EXPECT_NEAR(result.FarPressure, row.FarPressure, 5e-9 * row.Peak);
  EXPECT_NEAR(result.PressedDepth, row.PressedDepth, 1e-12);
  EXPECT_NEAR(result.ContactRatio, row.ContactRatio, 1e-12);
  // On the symmetry axes the moment's direction is the axis's own.
  EXPECT_EQ(result.LoadDegrees, row.AxisDegrees);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SolvePressureTest,
    testing::Values(
        // b = 4, N = 1600: pk = 100. e = 0.5 < b/6: 100·(1 ± 6·0.5/4).
        PressureRow{"square along a side, full contact", SquareOutline(4), 1600, 0.5, 0, true, 175,
                    25, 4, 1},
        // e = 1 > b/6: pressed 3(b/2 − e) = 3 of 4, peak 2N/(3b(b/2 − e)).
        PressureRow{"square along a side, partial contact", SquareOutline(4), 1600, 1, 0, false,
                    3200.0 / 12, 0, 3, 0.75},
        // w = 2√2, e = 0.3 < w/6: N(w ± 6e)/(2w³).
        PressureRow{"square along a diagonal, full contact", SquareOutline(4), 1600, 0.3, 45, true,
                    163.6396103067893, 36.36038969321073, 4 * std::sqrt(2.0), 1},
        // e = 1.6 > w/2: the corner triangle 2(w − e) deep, 3N/(4(w − e)²), area (2(w − e))².
        PressureRow{"square along a diagonal, corner triangle", SquareOutline(4), 1600, 1.6, 45,
                    false, 795.2111321037448, 0, 2.4568542494923795, 0.37725830020304774},
        // r = 2, N = 1000, e = 0.4 < r/4: N/(πr²)·(1 ± 4e/r).
        PressureRow{"circle, full contact", CircleOutline(4), 1000, 0.4, 0, true, 143.2394487827058,
                    15.915494309189532, 4, 1},
        // e = r/2: the segment of half-angle α = 1.8072265 (its resultant at e, solved by
        // hand with the segment's closed forms), pressed r(1 − cos α) deep.
        PressureRow{"circle, partial contact", CircleOutline(4), 1000, 1, 0, false,
                    283.2856231685922, 0, 2.468467168106756, 0.647742716498785},
        // a = 2, b = 8: A = 28, I = (a·b³ + b·a³ − a⁴)/12 = 268/3; e = 0.6: N/A ± N·e·(b/2)/I.
        PressureRow{"cross along an arm, full contact", CrossOutline(2, 8), 1000, 0.6, 0, true,
                    62.57995735607676, 8.84861407249467, 8, 1},
        // e = 3.5, 3e ≥ b + a/2: a strip of the loaded arm 3(b/2 − e) = 1.5 long,
        // 2N/(3a(b/2 − e)), area 2·1.5 of 28.
        PressureRow{"cross along an arm, strip of the loaded arm", CrossOutline(2, 8), 1000, 3.5, 0,
                    false, 2000.0 / 3, 0, 1.5, 3.0 / 28}),
    testing_support::ByCaseName());

// Where nothing can carry the load, the outcome says why and gives no peak.
struct NotCarriedRow {
  std::string Name;
  TBaseOutline Outline;
  double Load, E;
  TPressureOutcome Outcome;
  double FailingDegrees;  // the end of the range that failed
};

class NotCarriedTest : public testing::TestWithParam<NotCarriedRow> {};

TEST_P(NotCarriedTest, SaysWhyAndGivesNoPeak) {
  const NotCarriedRow& row = GetParam();
  const TPeakPressure result = FindPeakPressure(row.Outline, row.Load, row.E);
  EXPECT_EQ(result.Outcome, row.Outcome);
  EXPECT_EQ(result.Governing.Outcome, row.Outcome);
  EXPECT_EQ(result.Governing.AxisDegrees, row.FailingDegrees);
  EXPECT_EQ(result.Governing.Peak, 0);
  EXPECT_EQ(result.Governing.ContactRatio, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, NotCarriedTest,
    testing::Values(
        // The resultant on the midpoint of a side: nothing along the side carries it.
        NotCarriedRow{"square, resultant on a side", SquareOutline(5), 1000, 2.5,
                      TPressureOutcome::poBeyondExtent, 0},
        NotCarriedRow{"circle, resultant on the rim", CircleOutline(5), 1000, 2.5,
                      TPressureOutcome::poBeyondExtent, 0},
        // a = 1, b = 8: between the arms the hull's edge lies (a + b)/(2√2) = 3.18 from the
        // centre, nearer than a tip at 4.
        NotCarriedRow{"narrow cross, resultant beyond the hull between the arms",
                      CrossOutline(1, 8), 1000, 3.5, TPressureOutcome::poBeyondExtent, 45},
        NotCarriedRow{"no vertical load", SquareOutline(5), 0, 1, TPressureOutcome::poNoCompression,
                      0},
        NotCarriedRow{"upward vertical load", CrossOutline(2, 8), -100, 0,
                      TPressureOutcome::poNoCompression, 0}),
    testing_support::ByCaseName());

TEST(SolvePressureReach, CarriesUpToTheExtentInEachDirection) {
  // Along a side the reach is b/2, along the diagonal the corner at b/√2.
  const TBaseOutline square = SquareOutline(5);
  EXPECT_EQ(SolvePressure(square, 1000, 2.4999, 0).Outcome, kCarried);
  EXPECT_EQ(SolvePressure(square, 1000, 2.5, 0).Outcome, TPressureOutcome::poBeyondExtent);
  EXPECT_EQ(SolvePressure(square, 1000, 3.5355, 45).Outcome, kCarried);
  EXPECT_EQ(SolvePressure(square, 1000, 3.5356, 45).Outcome, TPressureOutcome::poBeyondExtent);
  // Off the symmetry axes the pressed part shrinks to the corner.
  EXPECT_EQ(SolvePressure(square, 1000, 3.5, 10).Outcome, kCarried);
  // Between the arms of a wide cross the pressed part reaches the hull's edge, beyond the notch.
  const TBaseOutline cross = CrossOutline(3, 8);
  const TDirectionalPressure inNotch = SolvePressure(cross, 1000, 3.5, 45);
  EXPECT_EQ(inNotch.Outcome, kCarried);
  EXPECT_LT(inNotch.ContactRatio, 0.5);
}

// ---------------------------------------------------------------------------------------------
// The closed forms over a seeded sweep.

// Halving on doubles down to neighbours, on any residual that changes sign: the design's
// equations solved to full precision rather than to the checks' 1e-5 m.
// The sign at the lower end may be given where the residual is only defined there as a limit.
double LongBisection(const std::function<double(double)>& residual, double lower, double upper,
                     std::optional<bool> lowerIsPositive = std::nullopt) {
  const bool lowerPositive = lowerIsPositive.value_or(residual(lower) > 0);
  for (int i = 0; i < 2000; ++i) {
    const double mid = lower + (upper - lower) / 2;
    if (mid == lower || mid == upper)
      break;
    if ((residual(mid) > 0) == lowerPositive) {
      lower = mid;
    } else {
      upper = mid;
    }
  }
  return lower + (upper - lower) / 2;
}

// The circle's segment of half-angle α: area r²(α − sinα·cosα), first moment ⅔r³sin³α, second
// moment r⁴/4·(α − sin4α/4) about the centre, neutral axis at r·cos α; the resultant at
// (I − x0·S)/(S − x0·A) falls as α grows. Solved in long double with the library's functions,
// independently of the solver's own.
Real CirclePeakBySegment(Real r, Real load, Real e) {
  const auto at = [r](Real alpha, Real& peakPerLoad) {
    const Real x0 = r * std::cos(alpha);
    const Real area = r * r * (alpha - std::sin(alpha) * std::cos(alpha));
    const Real first = 2 * r * r * r * std::pow(std::sin(alpha), 3) / 3;
    const Real second = r * r * r * r / 4 * (alpha - std::sin(4 * alpha) / 4);
    peakPerLoad = (r - x0) / (first - x0 * area);
    return (second - x0 * first) / (first - x0 * area);
  };
  Real lower = 0;
  Real upper = kPiL;
  Real peakPerLoad = 0;
  for (int i = 0; i < 200; ++i) {
    const Real mid = (lower + upper) / 2;
    if (at(mid, peakPerLoad) > e) {
      lower = mid;
    } else {
      upper = mid;
    }
  }
  at((lower + upper) / 2, peakPerLoad);
  return load * peakPerLoad;
}

std::mt19937& Generator() {
  static std::mt19937 generator(20190719);
  return generator;
}

double Uniform(double lower, double upper) {
  return std::uniform_real_distribution<double>(lower, upper)(Generator());
}

constexpr int kSweepCases = 400;

TEST(PressureClosedForms, SquareAlongASide) {
  for (int i = 0; i < kSweepCases; ++i) {
    const double b = Uniform(2, 12);
    const double load = Uniform(100, 20000);
    const double e = Uniform(0, 0.499 * b);
    const TDirectionalPressure result = SolvePressure(SquareOutline(b), load, e, 0);
    ASSERT_EQ(result.Outcome, kCarried);
    const Real pk = static_cast<Real>(load) / (static_cast<Real>(b) * b);
    // Formula 5.2.2-4 beyond the kern.
    const Real expected = 6 * static_cast<Real>(e) <= b
                              ? pk * (1 + 6 * static_cast<Real>(e) / b)
                              : 2 * static_cast<Real>(load) / (3 * b * (b / 2.0L - e));
    EXPECT_TRUE(RelativelyNear(result.Peak, expected, kClosedFormTolerance))
        << "b = " << b << ", e = " << e;
  }
}

TEST(PressureClosedForms, SquareAlongADiagonal) {
  for (int i = 0; i < kSweepCases; ++i) {
    const double b = Uniform(2, 12);
    const double load = Uniform(100, 20000);
    const double w = SquareHalfDiagonal(b);
    const double e = Uniform(0, 0.995 * w);
    const TDirectionalPressure result = SolvePressure(SquareOutline(b), load, e, 45);
    ASSERT_EQ(result.Outcome, kCarried);
    Real expected;
    if (6 * e < w) {
      // The check's full-contact form.
      expected = (6 * static_cast<Real>(e) + w) * load / (2 * std::pow(static_cast<Real>(w), 3));
    } else if (2 * e < w) {
      // The check's lift-off equation and peak, solved to full precision.
      const double c =
          LongBisection([w, e](double x) { return SquareDiagonalResidual(w, e, x); }, -w, w);
      const Real span = static_cast<Real>(w) + c;
      expected = load / (span * span / 3 - 2 * std::pow(static_cast<Real>(c), 3) / (3 * span));
    } else {
      // Beyond w/2 the check's equation is not physical; the corner triangle is.
      expected = SquareCornerEquilibrium(b, load, e).Q;
    }
    EXPECT_TRUE(RelativelyNear(result.Peak, expected, kClosedFormTolerance))
        << "b = " << b << ", e = " << e;
  }
}

TEST(PressureClosedForms, Circle) {
  for (int i = 0; i < kSweepCases; ++i) {
    const double d = Uniform(2, 12);
    const double r = d / 2;
    const double load = Uniform(100, 20000);
    const double e = Uniform(0, 0.99 * r);
    const TDirectionalPressure result = SolvePressure(CircleOutline(d), load, e, 0);
    ASSERT_EQ(result.Outcome, kCarried);
    if (4 * e <= r) {
      const Real pk = load / (kPiL * r * r);
      EXPECT_TRUE(RelativelyNear(result.Peak, pk * (1 + 4 * static_cast<Real>(e) / r),
                                 kClosedFormTolerance));
      continue;
    }
    EXPECT_TRUE(RelativelyNear(result.Peak, CirclePeakBySegment(r, load, e), kClosedFormTolerance))
        << "r = " << r << ", e = " << e;
    // The design's own segment equation, routed as the check routes it: the line between the
    // centre and the far edge where the residual changes sign there, past the centre otherwise,
    // the residual's limit at the far edge being negative.
    const auto residual = [r, e](double x) { return CircleResidual(r, e, x); };
    const double c = (residual(0) > 0) != (residual(r) > 0) ? LongBisection(residual, 0, r)
                                                            : LongBisection(residual, -r, 0, false);
    const Real designPeak = (static_cast<Real>(c) + r) * load / CircleSegmentFirstMoment(r, c) / 2;
    EXPECT_TRUE(RelativelyNear(result.Peak, designPeak, kClosedFormTolerance))
        << "r = " << r << ", e = " << e;
  }
}

TEST(PressureClosedForms, CrossAlongAnArm) {
  int compared = 0;
  for (int i = 0; i < kSweepCases; ++i) {
    const double b = Uniform(4, 12);
    const double a = Uniform(0.1, 0.9) * b;
    const double load = Uniform(100, 20000);
    const double e = Uniform(0, 0.495 * b);
    const TDirectionalPressure result = SolvePressure(CrossOutline(a, b), load, e, 0);
    ASSERT_EQ(result.Outcome, kCarried);
    std::optional<Real> expected;
    const Real halfA = a / 2.0L;
    const Real halfB = b / 2.0L;
    const auto central = [a, b, e](double x) { return CrossCentralResidual(a, b, x, e); };
    const auto outer = [a, b, e](double x) { return CrossOuterResidual(a, b, x, e); };
    TStringReportLines lines;
    const TCheckResult design = CheckCrossFoundation(
        testing_support::LoadedInput(TFoundationShape::shpCross, load, e, b, a), lines);
    if (result.FullContact) {
      // The check's full-contact form: no halving there.
      expected = design.Q;
    } else if ((central(-a / 2) > 0) != (central(a / 2) > 0)) {
      // The line across the transverse arm, on either side of the centre.
      const Real c = LongBisection(central, -a / 2, a / 2);
      const Real outerSpan = halfB + c;
      const Real innerSpan = halfA + c;
      expected =
          2 * load * outerSpan / (outerSpan * outerSpan * a + (b - a) * innerSpan * innerSpan);
    } else if ((outer(a / 2) > 0) != (outer(b / 2) > 0)) {
      // The line in the far half of the loaded arm.
      const Real c = LongBisection(outer, a / 2, b / 2);
      const Real outerSpan = halfB + c;
      expected = 2 * load * outerSpan / (outerSpan * outerSpan * a + 2 * a * c * (b - a));
    } else if (3 * static_cast<Real>(e) >= b + halfA) {
      // A strip of the loaded arm alone.
      expected = 2 * load / (3 * a * (halfB - e));
    }
    if (!expected)
      continue;
    ++compared;
    EXPECT_TRUE(RelativelyNear(result.Peak, *expected, kClosedFormTolerance))
        << "a = " << a << ", b = " << b << ", e = " << e;
  }
  // Every case falls in one of the stretches; none is left out by rounding at their ends.
  EXPECT_EQ(compared, kSweepCases);
}

// Under full contact the cross's second moment is the same about every axis, so the peak is
// highest where the tip sticks out farthest: at atan(a/b), inside the range.
TEST(PressureClosedForms, CrossFullContactPeaksTowardATip) {
  for (int i = 0; i < 40; ++i) {
    const double b = Uniform(4, 12);
    const double a = Uniform(0.1, 0.9) * b;
    const double load = Uniform(100, 20000);
    const Real area = static_cast<Real>(a) * (2 * static_cast<Real>(b) - a);
    const Real second =
        (a * std::pow(static_cast<Real>(b), 3) + b * std::pow(static_cast<Real>(a), 3) -
         std::pow(static_cast<Real>(a), 4)) /
        12;
    const Real tip = std::sqrt(static_cast<Real>(a) * a + static_cast<Real>(b) * b) / 2;
    // Full contact in every direction: e·tip·A ≤ I.
    const double e = Uniform(0, 0.95) * static_cast<double>(second / (tip * area));
    const TPeakPressure result = FindPeakPressure(CrossOutline(a, b), load, e);
    ASSERT_EQ(result.Outcome, kCarried);
    ASSERT_TRUE(result.Governing.FullContact);
    EXPECT_TRUE(RelativelyNear(result.Governing.Peak, load / area + load * e * tip / second,
                               kClosedFormTolerance));
    if (e > 0.01) {
      EXPECT_NEAR(result.Governing.LoadDegrees, std::atan2(a, b) * 180 / kPiL, 1e-3);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The search over the directions.

TEST(PeakPressureSearch, NeverFallsBelowAnyDirection) {
  for (int i = 0; i < 60; ++i) {
    const bool square = i % 2 == 0;
    const double b = Uniform(4, 12);
    const double a = Uniform(0.1, 0.9) * b;
    const TBaseOutline outline = square ? SquareOutline(b) : CrossOutline(a, b);
    const double reach = square ? b / 2 : std::min(b / 2, (a + b) / (2 * std::sqrt(2.0)));
    const double load = Uniform(100, 20000);
    const double e = Uniform(0, 0.99 * reach);
    const TPeakPressure result = FindPeakPressure(outline, load, e);
    ASSERT_EQ(result.Outcome, kCarried) << "b = " << b << ", a = " << a << ", e = " << e;
    EXPECT_GE(result.Governing.Peak, result.AtZero.Peak);
    EXPECT_GE(result.Governing.Peak, result.AtRangeEnd.Peak);
    // A direction every quarter degree, none found by the search itself: the refinement
    // reaches the top of the hill it starts on, and the grid starts on the highest.
    for (int step = 0; step <= 180; ++step) {
      const TDirectionalPressure sample = SolvePressure(outline, load, e, step / 4.0);
      ASSERT_EQ(sample.Outcome, kCarried);
      EXPECT_GE(result.Governing.Peak, sample.Peak * (1 - 1e-12))
          << (square ? "square" : "cross") << " b = " << b << ", a = " << a << ", e = " << e
          << " at " << step / 4.0 << "°";
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Equilibrium, by quadrature over the plan: the distribution carries the load at its
// eccentricity, along and across the axis.

constexpr double kEquilibriumTolerance = 1e-10;

// The offset c of the plan integration's linear pressure (zero line at u = −c) of a solution.
Real ZeroLineOffset(const TDirectionalPressure& pressure, Real loadedEdge) {
  if (pressure.FullContact) {
    // The line beyond the far edge where the linear pressure would reach zero.
    const Real drop = static_cast<Real>(pressure.Peak) - pressure.FarPressure;
    return pressure.PressedDepth * static_cast<Real>(pressure.Peak) / drop - loadedEdge;
  }
  return pressure.PressedDepth - loadedEdge;
}

testing::AssertionResult CarriesTheLoad(const testing_support::TPlanSection& plan,
                                        const TDirectionalPressure& pressure, double load,
                                        double e) {
  const testing_support::TResultant resultant = testing_support::LinearPressureResultant(
      plan, ZeroLineOffset(pressure, plan.LoadedEdge), pressure.Peak);
  const Real turn = (pressure.LoadDegrees - pressure.AxisDegrees) * kPiL / 180;
  const Real moment = static_cast<Real>(load) * e;
  const Real lever = static_cast<Real>(load) * plan.LoadedEdge;
  const Real forceError = std::fabs(resultant.Force - load) / load;
  const Real alongError = std::fabs(resultant.Moment - moment * std::cos(turn)) / lever;
  const Real acrossError = std::fabs(resultant.Across - moment * std::sin(turn)) / lever;
  if (forceError <= kEquilibriumTolerance && alongError <= kEquilibriumTolerance &&
      acrossError <= kEquilibriumTolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "force error " << static_cast<double>(forceError) << ", moment errors "
         << static_cast<double>(alongError) << " along and " << static_cast<double>(acrossError)
         << " across, axis " << pressure.AxisDegrees << "°, load at " << pressure.LoadDegrees
         << "°";
}

testing_support::TPlanSection PlanAlong(bool square, double a, double b, double degrees) {
  const Real phi = degrees * kPiL / 180;
  if (square)
    return testing_support::RectanglesAlongAxis({{b / 2.0L, b / 2.0L}}, phi);
  return testing_support::RectanglesAlongAxis({{b / 2.0L, a / 2.0L}, {a / 2.0L, b / 2.0L}}, phi);
}

TEST(PressureEquilibrium, CarriesTheLoadInEveryDirection) {
  int lifted = 0;
  for (int i = 0; i < 200; ++i) {
    const bool square = i % 2 == 0;
    const double b = Uniform(4, 12);
    const double a = Uniform(0.1, 0.9) * b;
    const double load = Uniform(100, 20000);
    const double reach = square ? b / 2 : std::min(b / 2, (a + b) / (2 * std::sqrt(2.0)));
    const double e = Uniform(0.01, 0.99) * reach;
    const double degrees = i % 10 == 1 ? 45.0 : Uniform(0, 45);
    const TBaseOutline outline = square ? SquareOutline(b) : CrossOutline(a, b);
    const TDirectionalPressure pressure = SolvePressure(outline, load, e, degrees);
    ASSERT_EQ(pressure.Outcome, kCarried);
    lifted += pressure.FullContact ? 0 : 1;
    EXPECT_TRUE(CarriesTheLoad(PlanAlong(square, a, b, degrees), pressure, load, e))
        << (square ? "square" : "cross") << " b = " << b << ", a = " << a << ", e = " << e;
  }
  // Both branches are met.
  EXPECT_GT(lifted, 40);
  EXPECT_LT(lifted, 190);
}

TEST(PressureEquilibrium, CarriesTheLoadOnTheCircle) {
  for (int i = 0; i < 100; ++i) {
    const double d = Uniform(2, 12);
    const double load = Uniform(100, 20000);
    const double e = Uniform(0.01, 0.99) * d / 2;
    const TDirectionalPressure pressure = SolvePressure(CircleOutline(d), load, e, 0);
    ASSERT_EQ(pressure.Outcome, kCarried);
    EXPECT_TRUE(CarriesTheLoad(testing_support::Disc(d / 2.0L), pressure, load, e))
        << "d = " << d << ", e = " << e;
  }
}

// The published square, out of service: Fk + Gk = 1416 + 1260 kN at
// ek = (3342 + 137·1.4)/2676 m; its worst direction is the diagonal.
TEST(PressureEquilibrium, CarriesThePublishedSquaresLoadInItsWorstDirection) {
  const double load = 1416 + 1260;
  const double moment = 3342 + 137 * 1.4;
  const double e = moment / load;
  const TPeakPressure result = FindPeakPressure(SquareOutline(6), load, e);
  ASSERT_EQ(result.Outcome, kCarried);
  EXPECT_EQ(result.Governing.LoadDegrees, 45);
  EXPECT_TRUE(CarriesTheLoad(PlanAlong(true, 0, 6, 45), result.Governing, load, e));
  EXPECT_TRUE(CarriesTheLoad(PlanAlong(true, 0, 6, 0), result.AtZero, load, e));
  const testing_support::TResultant resultant = testing_support::LinearPressureResultant(
      testing_support::SquareAlongDiagonal(6),
      ZeroLineOffset(result.Governing, 3 * std::sqrt(2.0L)), result.Governing.Peak);
  EXPECT_NEAR(static_cast<double>(resultant.Force), load, 1e-9 * load);
  EXPECT_NEAR(static_cast<double>(resultant.Moment), moment, 1e-9 * moment);
}

}  // namespace
}  // namespace cranebase
