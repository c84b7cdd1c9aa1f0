// The checks of the current codes, beside the design's GB/T 13752-92 checks: ground bearing
// (GB 50007-2011 5.2), eccentricity, punching or shear under the mast (8.2.8, 8.2.9), the slab's
// bending and reinforcement (8.2.11, GB 50010-2010 6.2.10, JGJ/T 187-2019 5.2.2) and detailing
// (JGJ/T 187-2019 5.2). A checking engineer re-does each step from the sheet, so each value is
// computed as an expression (core/expression.h) whose formula, numbers and result the sheet prints:
// the doubles below are those expressions' values, and their Steps keep the expressions.
//
// Units throughout: kPa, kN, m, kN·m, mm² (mm²/m for bar areas per metre of width). The material
// strengths of the tables are in N/mm² = MPa = 1000 kPa; the checks convert them where they meet
// lengths in m.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "checks/code_tables.h"
#include "checks/pressure_solver.h"
#include "checks/structural_input.h"
#include "core/expression.h"
#include "core/foundation_input.h"

namespace cranebase {

// The failure of a section whose compression zone would need more than the balanced depth, or
// more than the whole section.
inline constexpr const char* kSectionTooSmall = "截面尺寸不足";

// The numeric input of the current-code checks, already validated: fak > 0, depth ≥ 0, γ and
// γm > 0, 0 < mast < b, 0 < as < h, k > 0, basic factor ≥ 1 (and a < b for the cross).
struct TCodeInput {
  double Fak = 0;      // fak, kPa
  double EtaB = 0;     // ηb, of the soil class or the input
  double EtaD = 0;     // ηd
  double Gamma = 18;   // γ, kN/m³: under the base, buoyant below water
  double GammaM = 18;  // γm, kN/m³: weighted mean above the base
  double Depth = 0;    // d, m: the embedment depth, not the circle's diameter
  TConcreteGrade Concrete = *ConcreteGradeByKey(kDefaultConcreteKey);
  TSteelGrade Steel = *SteelGradeByKey(kDefaultSteelKey);
  // at, m: the side of the mast section; without it punching and bending are not checked.
  std::optional<double> Mast;
  double BarDistance = 0.05;       // as, m: bottom face to the centre of the bottom bars
  double EccentricityDivisor = 4;  // k of e ≤ b/k
  double BasicFactor = 1.35;       // from the standard to the basic combination
  // The base's weight, the water, the combination rule, the cover and the stability limits.
  TStructuralInput Structural;
};

// The standard (characteristic) loads of a case, without factors: GB 50007-2011 3.0.5 checks the
// ground under the standard combination, and the design's factor on the lifting load belongs to
// its own stability check. Today's codes take the base's weight from its volume and the
// horizontal load in every state where it is given.
struct TCodeLoads {
  double Fk = 0;  // kN: F1 + F2 where the case carries the lifting load, F1 otherwise
  // kN: γc·V, the concrete, V = A·h
  double GkConcrete = 0;
  // kN: γm·(d − h)·A, the soil on the base where it lies deeper than its height; 0 otherwise
  double GkSoil = 0;
  // kN: γw·(d − dw)·A, the water's uplift where the table lies above the underside; 0 otherwise
  double GkWater = 0;
  double Gk = 0;  // kN: GkConcrete + GkSoil − GkWater
  double Fg = 0;  // kN: the design's typed Fg, which its own GB/T 13752-92 check keeps
  // |Fg − Gk| > 5 % of |Gk|: the sheet says the typed weight departs from the computed one.
  bool FgDiffers = false;
  double Mk = 0;     // kN·m: M, with its sign
  double FVk = 0;    // kN: FH as given, in every state
  double Total = 0;  // kN: Fk + Gk
  // kN·m: Mk + FVk·h, with its sign: the horizontal load acts at the top of the base, h above
  // the underside whose pressure resists it.
  double Moment = 0;
  // m: |(Mk + FVk·h)/(Fk + Gk)|. The bases are symmetric about their centre, so the moment's sign
  // only turns its direction half round. Fk + Gk = 0 raises EArithmeticFault, as the design's
  // eccentricity does.
  double Ek = 0;
  // The values above as the expressions that computed them.
  struct TSteps {
    TExpression Fk, Volume, GkConcrete, GkSoil, GkWater, Gk, Mk, FVk, Total, Moment, Ek;
  } Steps;
};

// `input` carries FH in every load case: the caller reads it also where the design does not.
TCodeLoads CodeLoads(const TFoundationInput& input, const TCodeInput& code);

// The base's area: b² for the square, π·d²/4 for the circle, a·(2b − a) for the cross; m².
double BaseArea(const TFoundationInput& input);

// fa = fak + ηb·γ·(b′ − 3) + ηd·γm·(d − 0.5) (GB 50007-2011 5.2.4). The table's factors hold for
// widths between 3 and 6 m, and a depth above 0.5 m adds the weight of the soil beside the base.
struct TBearingCapacity {
  // What the width is, as the sheet names it: "基础边长" (the square's side b), "十字形基础臂宽"
  // (the narrow side of each loaded strip), "等面积正方形边长" (the circle: d·√π/2).
  const char* WidthName = "";
  double Width = 0;        // m: b, a or d·√π/2
  double WidthUsed = 0;    // m: b′, the width taken as 3 below 3 and as 6 above 6
  double DepthExcess = 0;  // m: d − 0.5, taken as 0 below 0: a shallow base loses nothing
  double WidthTerm = 0;    // kPa: ηb·γ·(b′ − 3)
  double DepthTerm = 0;    // kPa: ηd·γm·(d − 0.5), never negative
  double Fa = 0;           // kPa
  struct TSteps {
    TExpression Width, WidthUsed, DepthExcess, Fa;
  } Steps;
};

TBearingCapacity BearingCapacity(const TFoundationInput& input, const TCodeInput& code);

// The average pressure under the standard combination within fa (GB 50007-2011 5.2.1, 5.2.2).
struct TAveragePressureCheck {
  double Area = 0;  // m²
  double Pk = 0;    // kPa: (Fk + Gk)/A
  double Fa = 0;    // kPa
  bool Holds = false;
  struct TSteps {
    TExpression Area, Pk;
    TComparison Check;  // pk ≤ fa
  } Steps;
};

TAveragePressureCheck CheckAveragePressure(const TFoundationInput& input, const TCodeLoads& loads,
                                           double fa);

// The edge pressure within 1.2·fa (GB 50007-2011 5.2.1): the jib slews, so the moment acts in any
// direction and the worst one governs, which for the square is not along a side.
struct TPeakPressureCheck {
  // Not poCarried: the ground cannot carry the load in some direction; nothing below is computed
  // and the check fails.
  TPressureOutcome Outcome = TPressureOutcome::poNoCompression;
  TPeakPressure Pressure;   // the search: governing direction, 0° and the range's end
  double Pkmax = 0;         // kPa
  double Direction = 0;     // degrees: the moment's direction, from a side or an arm
  double ContactRatio = 0;  // the pressed share of the base in that direction
  double Limit = 0;         // kPa: 1.2·fa
  bool Holds = false;
  struct TSteps {
    TExpression Pkmax, Direction, ContactRatio, Limit;
    // The peak with the moment along a side (0°), where the search's directions differ.
    TExpression PkmaxAlongZero;
    // pkmax ≤ 1.2fa; where the ground cannot carry the load, its formula alone (pkmax a symbol).
    TComparison Check;
  } Steps;
};

TPeakPressureCheck CheckPeakPressure(const TFoundationInput& input, const TCodeLoads& loads,
                                     double fa);

// ek ≤ L/k, L the square's side, the circle's diameter or the cross's length tip to tip: the
// further the resultant leaves the centre, the less of the base stays pressed, and the sooner a
// small error in the loads tips it; k is the input's (4 unless given: ek ≤ b/4).
struct TEccentricityCheck {
  double Ek = 0;       // m
  double Length = 0;   // m: L
  double Divisor = 0;  // k
  double Limit = 0;    // m: L/k
  bool Holds = false;
  struct TSteps {
    TExpression Ek, Limit;
    TComparison Check;  // ek ≤ L/k, read with the value of k: "b/4"
  } Steps;
};

TEccentricityCheck CheckEccentricity(const TFoundationInput& input, const TCodeLoads& loads,
                                     const TCodeInput& code);

// The linear pressure of one direction at a depth from the loaded extreme along its axis, in kPa:
// zero where the base has lifted off, for the ground pulls nothing.
double PressureAtDepth(const TDirectionalPressure& pressure, double depth);

// βhp of GB 50007-2011 8.2.8 (and JGJ 94-2008 5.9.7): deep sections punch at a lower stress;
// 1.0 up to h = 0.8 m, 0.9 from h = 2.0 m, linear between.
double PunchingHeightFactor(double h);

// βhs = (800/h0)^¼ of GB 50007-2011 8.2.9 and GB 50010-2010 6.3.3: deep sections shear at a lower
// stress; h0 in mm taken within [800, 2000], as the codes bound it.
double ShearHeightFactor(double h0);
// The same, as the expression the sheet writes, of h0 in m.
TExpression ShearHeightFactorOf(const TExpression& h0);

// The least ratio of the slab's bars to its section (JGJ/T 187-2019 5.2.2, GB 50007-2011 8.2.1), as
// the sheet writes it.
inline constexpr const char* kMinimumSteelRatio = "0.15%";

// How a section's area of steel is named on the sheet: As,calc of the bottom face by default.
inline constexpr TName kAsCalcName{
    {"A", "s,calc"}, TQuantityKind::qkSteelArea, "As_calc", "GB 50010-2010 6.2.10"};

// A rectangular section b wide with its bars h0 above the bottom, under a moment
// (GB 50010-2010 6.2.10): αs = M/(α1·fc·b·h0²), ξ = 1 − √(1 − 2αs), As = α1·fc·b·ξ·h0/fy.
struct TSectionDesign {
  double Moment = 0;  // kN·m
  double AlphaS = 0;  // αs
  double Xi = 0;      // ξ; 0 where 1 − 2αs < 0
  // 1 − 2αs ≥ 0 and ξ ≤ ξb (GB 50010-2010 6.2.7): the bars yield before the concrete crushes;
  // otherwise the section fails with kSectionTooSmall.
  bool Sufficient = false;
  double AsCalc = 0;  // mm², where sufficient
  // As far as they were computed: the moment alone where it needs no bars.
  struct TSteps {
    TExpression Moment, AlphaS, Xi, AsCalc;
    TComparison Reserve;   // 1 − 2αs ≥ 0: a compression zone within the section exists
    TComparison Balanced;  // ξ ≤ ξb
  } Steps;
};

// A moment of zero or less needs no bars: αs = ξ = As = 0. `area` names As on the sheet.
TSectionDesign DesignSection(double moment, double b, double h0, const TConcreteGrade& concrete,
                             const TSteelGrade& steel, const TName& area = kAsCalcName);

// A bar layout per metre of width: diameter φ at spacing s, π·φ²/4·1000/s mm²/m.
struct TBarLayout {
  int Diameter = 0;             // mm
  int Spacing = 0;              // mm
  double AreaPerMetre = 0;      // mm²/m
  double RequiredPerMetre = 0;  // mm²/m
};

// The mark of a bar layout as a drawing writes it, the steel's letter first: "C20@150".
std::string BarsMark(const TSteelGrade& steel, const TBarLayout& bars);

inline constexpr int kBarDiameters[] = {12, 14, 16, 18, 20, 22, 25, 28};
inline constexpr int kLeastBarSpacing = 100;
inline constexpr int kGreatestBarSpacing = 200;
inline constexpr int kBarSpacingStep = 10;

// Among kBarDiameters and the spacings 100, 110, … 200 mm, the layout with the least area per
// metre that reaches the required area: the least steel that does; on equal areas the larger
// spacing, which is easier to place and to pour through, then the smaller diameter. None where
// even 28 mm at 100 mm falls short.
std::optional<TBarLayout> ProposeBars(double requiredPerMetre);

// Detailing of JGJ/T 187-2019 5.2.
struct TDetailingCheck {
  bool ConcreteHolds = false;  // not below C30 ("不应低于C30"): a verdict
  bool ThinSlab = false;       // h below 1.2 m ("宜"): a warning on the sheet, not a verdict
};

TDetailingCheck CheckDetailing(const TFoundationInput& input, const TCodeInput& code);

}  // namespace cranebase
