// The checks a checking engineer expects beside the ground pressure: overturning, sliding, a
// weak underlying layer (GB 50007-2011 5.2.7) and a base standing above the ground
// (JGJ/T 187-2019 5.1.3), each from the standard loads of today's codes (TStandardLoads).
//
// Units: m, kN, kPa, kN/m³, MPa for the moduli, degrees for angles.
#pragma once

#include "checks/code_checks.h"
#include "checks/code_loads.h"
#include "checks/structural_input.h"
#include "core/expression.h"
#include "core/foundation_input.h"

namespace cranebase {

enum class TOverturningOutcome {
  otChecked,         // K = (distance to the pressed edge)/ek computed and compared
  otNoMoment,        // ek = 0: nothing turns the base over; holds
  otNoVerticalLoad,  // Fk + Gk ≤ 0: nothing holds the base down; fails
};

// K = (distance from the centre to the edge the base would turn about)/ek ≥ the limit, in the
// direction where that distance is least, as the base's type gives it: along a side for the
// square (b/2), any for the circle (d/2), along an arm (b/2) or between the arms ((a + b)/(2√2),
// the tips' corners) for the cross.
struct TOverturningCheck {
  TOverturningOutcome Outcome = TOverturningOutcome::otChecked;
  double EdgeDistance = 0;  // m
  double Direction = 0;     // degrees: 0 along a side or an arm, 45 between the arms
  double Ek = 0;            // m
  double K = 0;
  double Limit = 0;
  double Ratio = 0;  // Limit/K: 1 at the limit
  bool Holds = false;
};

TOverturningCheck CheckOverturning(const TFoundationInput& input, const TStandardLoads& loads,
                                   const TStructuralInput& structural);

enum class TSlidingOutcome {
  slChecked,         // μ·(Fk + Gk)/FVk computed and compared
  slNotNeeded,       // FVk = 0: nothing pushes the base sideways; holds
  slNoVerticalLoad,  // Fk + Gk ≤ 0 under a horizontal load: nothing holds the base; fails
};

// μ·(Fk + Gk)/|FVk| ≥ the limit.
struct TSlidingCheck {
  TSlidingOutcome Outcome = TSlidingOutcome::slChecked;
  double Mu = 0;          // μ
  double Nk = 0;          // kN: Fk + Gk
  double FVk = 0;         // kN: |FVk|
  double Resistance = 0;  // kN: μ·(Fk + Gk)
  double K = 0;
  double Limit = 0;
  double Ratio = 0;  // Limit/K
  bool Holds = false;
};

TSlidingCheck CheckSliding(const TStandardLoads& loads, const TStructuralInput& structural);

// How θ of table 5.2.7 follows from z/b.
enum class TSpreadDepthRule {
  sdBelowQuarter,  // z/b < 0.25: θ = 0 (note 2)
  sdInterpolated,  // 0.25 ≤ z/b ≤ 0.50: between the table's two columns (note 3)
  sdBeyondHalf,    // z/b > 0.50: the column of 0.50 (note 2: θ does not change)
};

// How θ follows from Es1/Es2.
enum class TSpreadModulusRule {
  smTable,       // 3 ≤ Es1/Es2 ≤ 10: the table's rows, linear between them
  smBelowTable,  // Es1/Es2 < 3: not a weak layer as the table knows it: θ = 0, no spreading
  smAboveTable,  // Es1/Es2 > 10: the row of 10, the widest spreading the table gives
};

// Table 5.2.7, θ in degrees at z/b = 0.25 and at z/b ≥ 0.50, by Es1/Es2.
struct TSpreadAngleRow {
  double ModulusRatio;
  double AtQuarter;
  double AtHalf;
};

inline constexpr TSpreadAngleRow kSpreadAngles[] = {{3, 6, 23}, {5, 10, 25}, {10, 20, 30}};

// pz + pcz ≤ faz at the weak layer's top. The load spreads at θ from every edge of the base:
// pz = A·(pk − pc)/Az, Az the base grown by t = z·tanθ beyond every edge, as its type gives it:
// (b + 2t)² for the square (the code's own rectangle), π(d + 2t)²/4 for the circle, the two arms
// (a + 2t) wide and (b + 2t) long for the cross; b of z/b is the side, the diameter or the arm's
// width. pc = γm·d and pcz = γm·d + γ·z, the soil's weight above the layer's top, with γm and γ as
// the code defines them, effective (buoyant) below the water table; faz corrected for depth only
// with the weighted γ above it: faz = fak + ηd·γm,z·(d + z − 0.5).
struct TWeakLayerCheck {
  double Z = 0;             // m
  double Width = 0;         // m: b of z/b
  double DepthRatio = 0;    // z/b
  double ModulusRatio = 0;  // Es1/Es2
  TSpreadDepthRule DepthRule = TSpreadDepthRule::sdBelowQuarter;
  TSpreadModulusRule ModulusRule = TSpreadModulusRule::smTable;
  double Theta = 0;        // degrees
  double TanTheta = 0;     // tanθ
  double Spread = 0;       // m: t = z·tanθ
  double Area = 0;         // m²: A
  double SpreadArea = 0;   // m²: Az
  double Pk = 0;           // kPa: (Fk + Gk)/A
  double Pc = 0;           // kPa: γm·d
  double Pz = 0;           // kPa: A·(pk − pc)/Az, not below 0
  bool PzClipped = false;  // A·(pk − pc)/Az < 0: the base is lighter than the soil dug out
  double Pcz = 0;          // kPa: γm·d + γ·z
  double GammaZ = 0;       // kN/m³: pcz/(d + z), the weighted γ above the layer's top
  double DepthExcess = 0;  // m: d + z − 0.5, not below 0
  double Fak = 0;          // kPa: of the weak layer
  double EtaD = 0;         // ηd
  double Faz = 0;          // kPa
  double Ratio = 0;        // (pz + pcz)/faz
  bool Holds = false;
  // The values above as the expressions that computed them, for the sheet.
  struct TSteps {
    TExpression DepthRatio, Theta, Spread, SpreadArea, Pk, Pc, Pz, Pcz, GammaZ, Faz;
    TComparison Check;  // pz + pcz ≤ faz
  } Steps;
};

TWeakLayerCheck CheckWeakLayer(const TFoundationInput& input, const TCodeInput& code,
                               const TStandardLoads& loads, const TWeakLayer& layer);

// θ of table 5.2.7 for Es1/Es2 and z/b, with the rules that gave it.
struct TSpreadAngle {
  double Theta = 0;  // degrees
  TSpreadDepthRule DepthRule = TSpreadDepthRule::sdBelowQuarter;
  TSpreadModulusRule ModulusRule = TSpreadModulusRule::smTable;
};

TSpreadAngle SpreadAngle(double modulusRatio, double depthRatio);

// A base whose top stands above the ground: h > d. JGJ/T 187-2019 5.1.3 asks that it should not
// ("不宜"), so it is a warning on the sheet, not a verdict.
struct TEmbedmentCheck {
  double H = 0;        // m
  double Depth = 0;    // m: d
  double Exposed = 0;  // m: h − d where positive
  bool AboveGround = false;
  // h − d as the sheet writes it, the expression Exposed was computed by, where positive.
  TExpression ExposedStep;
};

TEmbedmentCheck CheckEmbedment(const TFoundationInput& input, const TCodeInput& code);

}  // namespace cranebase
