// The structural design of the slab under the mast, for the square, the circle and the cross: the
// net pressure of the basic combination, punching under the mast (GB 50007-2011 8.2.8) or shear
// at the mast face where the punching cone reaches the edge (8.2.9), the bending moments at the
// mast face (8.2.11 and its exact form) with the bottom bars, the top bars where the heel hogs
// (GB 50010-2010 8.5.3 and the detailing mat), the shear of the cross's arms (GB 50010-2010 6.3.3,
// 6.3.4), and the effective depth solved together with the bars' diameter.
//
// The net pressure is pj = p − γG·Gk/A, p the linear ground pressure of the basic combination
// without tension (zero where the base lifts off), so that over a lifted part pj is the weight
// alone, downward. Every load and moment is the exact integral of pj over its part of the base:
// polygon moments for the straight-sided parts clipped at the zero-pressure line, the moments of
// circular segments for the disc. Each item takes the moment in the direction that governs it:
// the square and the cross are searched from 0° (the moment along a side or along the checked
// arm) to 90°, as the peak pressure is; the disc needs no search, since its pressure turned away
// from the checked part only moves pressure off it (the rearrangement inequality on the circle),
// so the moment through the part's middle governs.
//
// Units: m, kN, kPa, kN·m, mm² (mm²/m for bars per metre of width, mm for bar diameters and
// spacings). Material strengths are in N/mm² = 1000 kPa.
#pragma once

#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "checks/code_checks.h"
#include "checks/code_loads.h"
#include "checks/pressure_solver.h"
#include "checks/slab_region.h"
#include "checks/structural_input.h"
#include "core/expression.h"
#include "core/foundation_input.h"

namespace cranebase {

// ---------------------------------------------------------------------------------------------
// Parts of the base and the net pressure on them.

// The part beyond x (> 0) on the near side, or its mirror on the heel, as the base's type gives it.
// Empty where x reaches the base's edge.
TPlanRegion RegionBeyond(const TFoundationInput& input, TRegionUse use, double x, bool heel);

// The net pressure pj over a part.
struct TRegionLoad {
  double Area = 0;     // m²
  double Pressed = 0;  // m²: the part of it that the ground still presses
  double Force = 0;    // kN: ∫pj dA
  // kN·m: ∫pj·lever dA, the lever measured from the line at the section's distance from the centre
  // on the part's side, positive away from the centre.
  double Moment = 0;
  double PeakNet = 0;  // kPa: the greatest pj over the part
};

// pj = p − netWeight, p the pressure of one direction, zero where the base has lifted off. The
// disc's parts take the pressure along x: its AxisDegrees must be 0.
TRegionLoad NetLoad(const TPlanRegion& region, const TDirectionalPressure& pressure,
                    double netWeight, double section);

// The pressure of the basic combination in one direction of its zero-pressure line.
TDirectionalPressure DesignPressure(const TFoundationInput& input,
                                    const TBasicCombination& combination, double axisDegrees);

// The directions an item is searched over, from 0°: 90° (a quarter turn brings the base onto
// itself), or none where every direction is alike (the circle).
double DirectionRange(const TFoundationInput& input);

// Each search: a grid of kSlabGridIntervals intervals over the range with both ends, then a
// golden-section refinement around the grid's best point down to kDirectionTolerance; the best
// value met anywhere, the first of equal ones (equal within 1e-12 of the value).
inline constexpr int kSlabGridIntervals = 30;

// ---------------------------------------------------------------------------------------------
// Punching under the mast, or shear at the mast face.

struct TPunchingDesign {
  double H0 = 0;      // m: the upper layer of the bottom mat
  double BetaHp = 0;  // βhp
  double At = 0;      // m: the mast's side
  double Ab = 0;      // m: at + 2·h0
  double C = 0;       // m: at/2 + h0, the cone's side from the centre
  // m: the base's extent from the centre in the checked direction: b/2, d/2, the arm's tip b/2.
  double EdgeDistance = 0;
  // C ≥ EdgeDistance: the cone's base reaches the edge, shear at the mast face stands instead.
  bool ConeOutside = false;
  TDirectionalPressure Governing;  // the direction of the greatest Fl (or Vs)
  // Punching, the cone inside:
  double Width = 0;  // m: the base's width at the cone's side: b, the disc's chord there, a
  double AtCut = 0;  // m: at, cut to Width
  double AbCut = 0;  // m: ab, cut to Width
  double Am = 0;     // m: (at + ab)/2 of the cut widths
  double Al = 0;     // m²: the loaded part
  double Fl = 0;     // kN: ∫pj dA over Al, exact
  double PjMax = 0;  // kPa: the greatest pj over Al
  // kN: pj,max·Al, the bound that 8.2.8 allows ("可取"), for comparison; Fl ≤ FlAtPeak.
  double FlAtPeak = 0;
  double FlResistance = 0;  // kN: 0.7·βhp·ft·am·h0
  // Shear at the mast face, the cone outside:
  double BetaHs = 0;        // βhs
  double SectionWidth = 0;  // m: the section's width at the mast face: b, the disc's chord, a
  double A0 = 0;            // m²: SectionWidth·h0
  double Vs = 0;            // kN: ∫pj dA from the mast face to the edge
  double VsResistance = 0;  // kN: 0.7·βhs·ft·A0
  double Ratio = 0;         // Fl/FlResistance or Vs/VsResistance
  bool Holds = false;
  // The steps as the sheet writes them, each the expression its value above was computed by.
  struct TSteps {
    TExpression H0, BetaHp, Ft, Ab, Am, Al, PjMax, Fl, FlResistance;  // the cone inside
    TExpression BetaHs, A0, Vs, VsResistance;                         // the cone outside
    TComparison Check;                                                // Fl ≤ Fl,R or Vs ≤ Vs,R
  } Steps;
};

// At the effective depth h0, for the pressure of one direction (the disc's along x, 0°).
TPunchingDesign PunchingInDirection(const TFoundationInput& input, const TCodeInput& code,
                                    const TBasicCombination& combination, double h0,
                                    const TDirectionalPressure& pressure);

// The same in the direction that governs. The ground must carry the combination (poCarried in
// every direction), the input must give the mast.
TPunchingDesign DesignPunching(const TFoundationInput& input, const TCodeInput& code,
                               const TBasicCombination& combination, double h0);

// ---------------------------------------------------------------------------------------------
// Bending at the mast face.

struct TBendingMoment {
  double Face = 0;   // m: at/2, the mast face from the centre
  double Width = 0;  // m: the section's width there: b, the disc's chord, a
  double A1 = 0;     // m: the cantilever from the mast face to the edge
  TDirectionalPressure Governing;
  double Area = 0;   // m²: the part beyond the face
  double Force = 0;  // kN: ∫pj dA over it
  // kN·m: at the near face, ∫pj·lever dA, sagging (bottom in tension) positive; at the heel,
  // −∫pj·lever dA = ∫(γG·Gk/A − p)·lever dA, hogging (top in tension) positive.
  double Moment = 0;
  // a1 = (b − at)/2 as the sheet writes it, the expression A1 was computed by.
  TExpression A1Step;
};

// At the near face (the bottom bars) or at the heel's face (the top bars), one direction (the
// disc's along x, 0°).
TBendingMoment BendingInDirection(const TFoundationInput& input, const TCodeInput& code,
                                  const TBasicCombination& combination, bool heel,
                                  const TDirectionalPressure& pressure);

// The same in the direction of the greatest moment.
TBendingMoment DesignBending(const TFoundationInput& input, const TCodeInput& code,
                             const TBasicCombination& combination, bool heel);

// ---------------------------------------------------------------------------------------------
// Bars and the effective depth.

// The bars across an arm: Count bars of Diameter, centre to centre (width − 2c − φ)/(Count − 1)
// apart, between kLeastBarSpacing and kGreatestBarSpacing (GB 50007-2011 8.2.1).
struct TArmBars {
  int Count = 0;
  int Diameter = 0;     // mm
  double Spacing = 0;   // mm
  double Area = 0;      // mm²: Count·π·φ²/4
  double Required = 0;  // mm²
};

// Among kBarDiameters, at least two bars whose spacing stays within 100 … 200 mm, the layout
// with the least area that reaches the required; on equal areas fewer bars, then the smaller
// diameter. None where no diameter fits or reaches it. width and cover in m.
std::optional<TArmBars> ProposeArmBars(double required, double width, double cover);

// How the bars and h0 were solved together. h0 depends on the diameter (the inner layer of a mat
// lies at h − c − φ − φ/2, both layers of the diameter proposed) and the proposal on h0.
enum class TDepthIteration {
  diConverged,  // the bars proposed at the h0 of their own diameter are the same bars
  // The proposals came round to a diameter already met: the bars proposed at the smallest h0 of
  // that cycle are kept, which hold at their own, larger h0 as well.
  diAlternated,
  diSectionTooSmall,  // at some step the section fails (ξ > ξb, or no h0 is left)
  diNoLayout,         // at some step no layout of the table reaches the required area
};

// Iterations of the bars and h0: the diameters are few, so a cycle shows within as many steps.
inline constexpr int kMaxDepthSteps = 2 * static_cast<int>(std::size(kBarDiameters));

struct TBarDesign {
  TDepthIteration Iteration = TDepthIteration::diSectionTooSmall;
  int Steps = 0;       // the proposals made
  double H0Outer = 0;  // m: h − c − φ/2, the outer layer
  double H0 = 0;       // m: h − c − φ − φ/2, the inner layer: the design's
  TSectionDesign Section;
  double AsMin = 0;                 // mm²: the least area whatever the moment
  double AsRequired = 0;            // mm²: max(As,calc, AsMin)
  std::optional<TBarLayout> Bars;   // the square and the circle: per metre of the width
  std::optional<TArmBars> ArmBars;  // the cross: the count across the arm
  double AsProvided = 0;            // mm² over the width
  double Ratio = 0;                 // AsRequired/AsProvided
  bool Holds = false;               // the section suffices and a layout reaches the required area
  // h0 = h − c − 1.5φ as the sheet writes it, the expression H0 was computed by, at the diameter
  // of the last depth taken.
  TExpression H0Step;
};

// The bars as a drawing and a sheet name them: "C22@180" per metre, "12C25" across an arm; empty
// where no layout was found.
std::string BarsMark(const TSteelGrade& steel, const TBarDesign& bars);

// The mat with its place: "底部双向 C22@180", "每肢顶部 12C12"; empty where no layout was found.
std::string MatText(const TSteelGrade& steel, const TBarDesign& bars, bool top);

// The bars of a mat for a moment over a section `width` wide, the layer's least area asMin, h0
// solved with the diameter: starting at the least diameter, each step proposes the bars at the
// h0 of the last step's diameter (per metre, or across the arm for the cross), until the proposal
// keeps its diameter or comes round again; at most kMaxDepthSteps steps.
TBarDesign DesignBars(const TFoundationInput& input, const TCodeInput& code, double cover,
                      double moment, double width, double asMin);

// The bottom bars: 8.2.11's moment, As,min = 0.15 %·width·h (GB 50007-2011 8.2.1).
struct TBottomDesign {
  TBendingMoment Moment;
  TBarDesign Bars;
  bool Holds = false;
};

// The bottom mat for the near face's moment.
TBottomDesign DesignBottomBars(const TFoundationInput& input, const TCodeInput& code, double cover,
                               const TBendingMoment& moment);

// What the top mat's area follows from.
enum class TTopGoverning {
  tgMoment,      // As,calc from MI,top exceeds both minimums
  tgLeastRatio,  // the minimum of GB 50010-2010 8.5.3, hcr·ρmin·b, exceeds the others
  tgDetailing,   // the detailing mat of 12 mm bars at 200 mm: no hogging, or too little
};

// The least area per metre of the detailing top mat: C12@200.
inline constexpr int kDetailingBarDiameter = 12;
inline constexpr int kDetailingBarSpacing = 200;

struct TTopDesign {
  TBendingMoment Moment;    // MI,top: hogging positive
  bool Hogging = false;     // MI,top > 0
  bool HeelLifts = false;   // the governing direction leaves part of the base unpressed
  double RhoMin = 0;        // max(0.2 %, 45·ft/fy %) (GB 50010-2010 8.5.1)
  double Hcr = 0;           // m: 1.05·√(MI,top/(ρmin·fy·b)); 0 without hogging
  double HcrUsed = 0;       // m: hcr, at most h (beyond it 8.5.1's ρmin·b·h is the lesser)
  double AsLeastRatio = 0;  // mm²: ρmin·hcr·b (8.5.3)
  double AsDetailing = 0;   // mm²: C12@200 over the width; the cross: the least count of 12 mm
  TTopGoverning Governing = TTopGoverning::tgDetailing;
  // AsMin = AsLeastRatio; the proposal never falls below the detailing mat.
  TBarDesign Bars;
  bool Holds = false;
};

// The top mat for the heel's moment, wherever it hogs or not.
TTopDesign DesignTopBars(const TFoundationInput& input, const TCodeInput& code, double cover,
                         const TBendingMoment& moment);

// ---------------------------------------------------------------------------------------------
// Shear of the cross's arms.

enum class TArmShearOutcome {
  asConcrete,         // V ≤ 0.7·βhs·ft·a·h0: the concrete carries it (GB 50010-2010 6.3.3)
  asStirrups,         // beyond it: stirrups Asv/s by 6.3.4, at least 0.24·ft/fyv (9.2.9)
  asSectionTooSmall,  // V > 0.25·βc·fc·a·h0 (6.3.1, hw/a ≤ 4): no stirrups help; fails
  asNoSection,        // the section at h0 from the mast face lies beyond the tip: nothing to shear
};

struct TArmShearDesign {
  TArmShearOutcome Outcome = TArmShearOutcome::asNoSection;
  double H0 = 0;       // m
  double Section = 0;  // m: at/2 + h0 from the centre
  double Width = 0;    // m: a
  TDirectionalPressure Governing;
  double V = 0;              // kN: ∫pj dA over the arm beyond the section
  double BetaHs = 0;         // βhs
  double Resistance = 0;     // kN: 0.7·βhs·ft·a·h0
  double ConcreteShare = 0;  // kN: 0.7·ft·a·h0, the concrete's part with stirrups (αcv = 0.7)
  double SectionLimit = 0;   // kN: 0.25·βc·fc·a·h0 (0.2 for hw/a ≥ 6, linear between)
  double Fyv = 0;            // N/mm²: fy, at most 360 for stirrups (GB 50010-2010 4.2.3)
  double AsvCalc = 0;        // mm²/m: (V − 0.7·ft·a·h0)/(fyv·h0)
  double AsvMin = 0;         // mm²/m: 0.24·ft/fyv·a
  double Asv = 0;            // mm²/m: the stirrups' Asv/s where needed
  double Ratio = 0;          // V/Resistance
  bool Holds = false;        // with the stirrups, where needed
  // 0.7·βhs·ft·a·h0 as the sheet writes it, the expression Resistance was computed by; where
  // stirrups are needed, Asv/s = max((V − 0.7·ft·a·h0)/(fyv·h0), 0) and its least 0.24·ft/fyv·a,
  // the expressions AsvCalc and AsvMin were computed by.
  TExpression ResistanceStep;
  TExpression AsvCalcStep;
  TExpression AsvMinStep;
};

// At the effective depth h0 (the cross only), for the pressure of one direction.
TArmShearDesign ArmShearInDirection(const TFoundationInput& input, const TCodeInput& code,
                                    const TBasicCombination& combination, double h0,
                                    const TDirectionalPressure& pressure);

// The same in the direction of the greatest V.
TArmShearDesign DesignArmShear(const TFoundationInput& input, const TCodeInput& code,
                               const TBasicCombination& combination, double h0);

// ---------------------------------------------------------------------------------------------
// The whole slab.

enum class TSlabOutcome {
  soDesigned,       // every item computed; Holds gives the verdict
  soNoMast,         // the input gives no mast: nothing designed
  soCoverTooSmall,  // the cover is below 40 mm (GB 50007-2011 8.2.1): refused, nothing designed
  // The ground cannot carry the basic combination in some direction (nothing presses the base
  // down, or the resultant lies beyond the base): failed, nothing computed from a pressure that
  // does not exist.
  soNoPressure,
  // The cover and the least bars leave no effective depth (h ≤ c + 1.5·12 mm): failed, punching
  // and shear not computed.
  soNoDepth,
};

struct TSlabDesign {
  TSlabOutcome Outcome = TSlabOutcome::soNoMast;
  TBasicCombination Combination;
  TPressureOutcome Pressure = TPressureOutcome::poNoCompression;
  double Cover = 0;  // m
  TBottomDesign Bottom;
  TTopDesign Top;
  // At the bottom mat's h0 (its upper layer): in the cross's centre square the bars of both arms
  // cross, one arm's above the other's, so the arms are designed at the upper layer's h0.
  TPunchingDesign Punching;
  std::optional<TArmShearDesign> ArmShear;  // the cross only
  bool Holds = false;
};

// The slab of the square (and the ballast type, which has the square's outline), the circle and
// the cross.
TSlabDesign DesignSlab(const TFoundationInput& input, const TCodeInput& code,
                       const TStructuralInput& structural, const TBasicCombination& combination);

}  // namespace cranebase
