// A tower crane on a square cap over four bored piles (桩基础), checked by JGJ 94-2008 with the
// loads of JGJ/T 187-2019: the piles' reactions, their vertical, uplift, body and horizontal
// capacity, and the cap's bending, punching by the mast and by a corner pile, shear and
// detailing. Each value is computed as an expression (core/expression.h), which every check keeps
// in its Steps with the comparison that gives its verdict: the sheet writes the formula, the
// numbers and the result from them, so that nothing is computed again when it is shown.
//
// The piles stand at (±s/2, ±s/2) under the cap b × b; the mast at stands on the cap's centre.
// The crane slews, so its moment acts in every direction: along a diagonal it loads one corner
// pile most (L = √2·s between the corner piles), along a side it loads the two piles of that side
// most together.
//
// Units throughout: kN, kN·m, m, kPa; steel areas in mm² (mm²/m for bars per metre of width). The
// material strengths of the tables are in N/mm² = 1000 kPa.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/code_checks.h"
#include "checks/code_tables.h"
#include "core/expression.h"
#include "core/number_text.h"

namespace cranebase {

// The grade of the piles that an input leaves out; the cap's is kDefaultConcreteKey.
inline constexpr const char* kDefaultPileConcreteKey = "C30";

// One soil layer along the pile, from the cap down.
struct TPileLayer {
  double Thickness = 0;  // li, m
  double Qsik = 0;       // qsik, kPa: the ultimate skin friction (JGJ 94-2008 table 5.3.5-1)
  double Lambda = 0;     // λi: the uplift coefficient (table 5.4.6-2), within (0, 1]
};

// The crane's standard loads of one state, at the top of the cap.
struct TCraneLoads {
  double M = 0;   // kN·m: the overturning moment
  double FH = 0;  // kN: the horizontal load
  double F1 = 0;  // kN: the crane's self weight
  double F2 = 0;  // kN: the lifting load
};

// The input of the four-pile cap, each number rounded once to double as read.
struct TPileCapInput {
  // The cap.
  double SizeB = 0;  // b, m: the square's side
  double SizeH = 0;  // h, m: the thickness
  double Mast = 0;   // at, m: the side of the mast's section
  TConcreteGrade CapConcrete = *ConcreteGradeByKey(kDefaultConcreteKey);
  TSteelGrade Steel = *SteelGradeByKey(kDefaultSteelKey);  // the cap's bars and the piles' bars
  // as, m: the bottom face to the bottom bars' centre, which lie over the piles' heads.
  double BarDistance = 0.12;
  double BasicFactor = 1.35;  // from the standard to the basic combination
  // m: the cap's underside below the ground; soil lies on the cap where it exceeds h.
  std::optional<double> Depth;
  double GammaM = 18;  // γm, kN/m³: the soil on the cap
  // The piles.
  double Spacing = 0;   // s, m: centre to centre of neighbouring piles
  double Diameter = 0;  // d, m
  double Length = 0;    // l, m: below the cap, the layers' sum
  std::vector<TPileLayer> Layers;
  double Qpk = 0;  // qpk, kPa: the ultimate end bearing
  TConcreteGrade PileConcrete = *ConcreteGradeByKey(kDefaultPileConcreteKey);
  double PsiC = 0.75;  // ψc of JGJ 94-2008 5.8.2: 0.7–0.8 for bored piles
  // m: the water table below the cap's underside; the pile is buoyant below it.
  std::optional<double> Water;
  std::optional<double> Rha;  // kN: one pile's horizontal capacity; without it no check
  // The loads of the two states.
  TCraneLoads Working;
  TCraneLoads NonWorking;
};

// The keys of the input; PileCapKey gives each its name as the project document spells it.
enum class TPileCapKey {
  pkB,             // "b"
  pkH,             // "h"
  pkM,             // "M", per state
  pkFH,            // "FH", per state
  pkF1,            // "F1", per state
  pkF2,            // "F2", per state
  pkSpacing,       // "spacing"
  pkDiameter,      // "diameter"
  pkLength,        // "length"
  pkLayers,        // "layers": the list itself
  pkThickness,     // "thickness" of one layer
  pkQsik,          // "qsik" of one layer
  pkLambda,        // "lambda" of one layer
  pkQpk,           // "qpk"
  pkPileConcrete,  // "concrete" of the piles
  pkPsiC,          // "psi_c"
  pkWater,         // "water"
  pkRha,           // "rha"
  pkMast,          // "mast"
  pkCapConcrete,   // "concrete" of the cap
  pkSteel,         // "steel"
  pkBarDistance,   // "as"
  pkBasicFactor,   // "basic_factor"
  pkDepth,         // "depth"
  pkGammaM,        // "gamma_m"
};

struct TPileCapKeyInfo {
  TPileCapKey Key;
  const char* Name;     // "spacing"
  const char* Symbol;   // "s"; empty where none
  const char* Chinese;  // "桩中心距"
  const char* Unit;     // "m"; empty where none
};

const TPileCapKeyInfo& PileCapKey(TPileCapKey key);

// Why the input cannot be used: the first value out of its range, naming its key (and its state
// or layer where it has one), in English for the batch tool and in Chinese for the window.
struct TPileCapInputError {
  TPileCapKey Key = TPileCapKey::pkB;
  std::optional<TCraneState> State;  // for M, FH, F1 and F2
  std::optional<int> Layer;          // from 1 at the top, for a layer's values
  std::string English;  // "\"spacing\" must be at least 3d = 2.1 m (JGJ 94-2008 3.3.3), not \"2\""
  std::string Chinese;  // "桩基础参数 spacing（桩中心距）不应小于 3d = 2.1 m（…），而不是“2”"
};

// Lengths that are equal as typed differ as doubles by the rounding of their decimal texts
// (about 1e-15 m for a pile's length); 1 µm absorbs that and lies far below the millimetres that
// a sheet prints or a site sets out, so lengths typed equal are equal and any real difference is
// one. It decides length = Σli and the geometric limits, which the codes state as ≥ on lengths.
inline constexpr double kPileCapLengthTolerance = 1e-6;

// Every number in its range: b, h, s, d, the layers' thicknesses and qsik, qpk, at, as, γm and
// Rha greater than 0; 0 < λi ≤ 1, 0 < ψc ≤ 1, as < h, basic factor ≥ 1, depth and water 0 or
// more; per state F1 > 0 and F2, M, FH 0 or more; then the geometry: s ≥ 3d (JGJ 94-2008 3.3.3),
// each pile's centre at least d and its outer edge at least 150 mm inside the cap's edge (4.2.1),
// the mast inside the piles' inner edges (at/2 < s/2 − d/2), at least one layer and
// length = Σli. None where all hold. Numbers in the texts are written with the separator given.
std::optional<TPileCapInputError> ValidatePileCapInput(const TPileCapInput& input,
                                                       std::string_view separator = kFullStop);

// As ValidatePileCapInput with the loads of one state alone: a load case carries its state's loads
// and no others.
std::optional<TPileCapInputError> ValidatePileCapState(const TPileCapInput& input,
                                                       TCraneState state,
                                                       std::string_view separator = kFullStop);

// The loads of one state and the piles' standard reactions (JGJ 94-2008 5.1.1).
struct TPileReactions {
  TCraneState State = TCraneState::csWorking;
  double Fk = 0;                // kN: F1 + F2 working, F1 out of service
  double FH = 0;                // kN
  double CapWeight = 0;         // kN: γc·b²·h, γc = 25 kN/m³
  double SoilWeight = 0;        // kN: γm·(depth − h)·b² where depth > h, else 0
  double Gk = 0;                // kN: the cap and the soil on it
  double Mk = 0;                // kN·m: M + FH·h, the moment at the cap's underside
  double DiagonalDistance = 0;  // L = √2·s, m: between the corner piles of a diagonal
  double Nk = 0;                // kN: (Fk + Gk)/4
  double NkMax = 0;             // kN: Nk + Mk/L, the corner pile the moment presses
  double NkMin = 0;             // kN: Nk − Mk/L, the corner pile it lifts; negative in tension
  // The values above as the expressions that computed them; SoilWeight's is empty where no soil
  // lies on the cap.
  struct TSteps {
    TExpression Fk, CapWeight, SoilWeight, Gk, Mk, DiagonalDistance, Nk, NkMax, NkMin;
    TComparison Pressed;  // Nk,min ≥ 0: every pile pressed
  } Steps;
};

TPileReactions PileReactions(const TPileCapInput& input, TCraneState state);

// One pile's capacity from the soil (JGJ 94-2008 5.3.5, 5.2.2, 5.4.6, 5.4.5) and its section
// (5.8.2); the same in both states.
struct TPileCapacity {
  double Perimeter = 0;      // u = π·d, m
  double Area = 0;           // Ap = Aps = π·d²/4, m²
  double SkinSum = 0;        // Σqsik·li, kN/m
  double Qsk = 0;            // u·Σqsik·li, kN
  double Qpk = 0;            // qpk·Ap, kN
  double Quk = 0;            // Qsk + Qpk, kN
  double Ra = 0;             // Quk/2, kN: the safety factor K = 2 of 5.2.2
  double UpliftSum = 0;      // Σλi·qsik·li, kN/m
  double Tuk = 0;            // u·Σλi·qsik·li, kN: the piles fail one by one (5.4.6-1)
  double DryLength = 0;      // m: the pile above the water table, all of it without water
  double BuoyantLength = 0;  // m: below it
  double Gp = 0;  // kN: Ap·(25·dry + 15·buoyant), 15 kN/m³ the concrete's buoyant weight
  double UpliftResistance = 0;  // Tuk/2 + Gp, kN
  double Fc = 0;                // the pile concrete's fc, N/mm²
  double BodyResistance = 0;    // ψc·fc·Aps, kN
  struct TSteps {
    TExpression Perimeter, Area, SkinSum, Quk, Ra, UpliftSum, Tuk, DryLength, BuoyantLength, Gp,
        UpliftResistance, BodyResistance;
  } Steps;
};

TPileCapacity PileCapacity(const TPileCapInput& input);

// Nk ≤ Ra, Nk,max ≤ 1.2·Ra (JGJ 94-2008 5.2.1).
struct TPileBearingCheck {
  double Nk = 0;
  double Ra = 0;
  double NkMax = 0;
  double Limit = 0;  // 1.2·Ra
  bool Holds = false;
  bool MaxHolds = false;
  struct TSteps {
    TExpression Limit;
    TComparison Check;     // Nk ≤ Ra
    TComparison MaxCheck;  // Nk,max ≤ 1.2Ra
  } Steps;
};

// Whether a pile is pulled.
enum class TPileTension {
  ptNone,     // Nk,min ≥ 0: every pile pressed; no uplift check, no bars for tension
  ptTension,  // Nk,min < 0: the far corner pile is pulled (5.4.5) and its bars carry it (5.8.7)
};

// |Nk,min| ≤ Tuk/2 + Gp (JGJ 94-2008 5.4.5), where a pile is pulled.
struct TPileUpliftCheck {
  TPileTension Tension = TPileTension::ptNone;
  double Nk = 0;          // kN: |Nk,min|, 0 without tension
  double Resistance = 0;  // kN: Tuk/2 + Gp
  bool Holds = true;      // true without tension
  struct TSteps {
    TComparison Check;  // |Nk,min| ≤ Tuk/2 + Gp, where a pile is pulled
  } Steps;
};

// The pile's section: factor·Nk,max ≤ ψc·fc·Aps (5.8.2); under tension the bars
// As = factor·|Nk,min|/fy (5.8.7), of the cap's steel grade.
struct TPileBodyCheck {
  double N = 0;           // kN: basic factor·Nk,max
  double PsiC = 0;        // ψc
  double Resistance = 0;  // kN: ψc·fc·Aps
  bool Holds = false;
  TPileTension Tension = TPileTension::ptNone;
  double TensionN = 0;   // kN: basic factor·|Nk,min|, 0 without tension
  double Fy = 0;         // N/mm²
  double AsTension = 0;  // mm²: the bars the tension needs, 0 without it
  struct TSteps {
    TExpression N, AsTension;
    TComparison Check;  // γ0·Nk,max ≤ ψc·fc·Aps
  } Steps;
};

// Whether the horizontal capacity was checked.
enum class THorizontalCheck {
  hcDone,   // Rha was given: Hik ≤ Rha
  hcNoRha,  // Rha was not given: listed as not done, no verdict
};

// Hik = FH/4 ≤ Rha (JGJ 94-2008 5.7.1, 5.1.1-3).
struct TPileHorizontalCheck {
  THorizontalCheck Outcome = THorizontalCheck::hcNoRha;
  double Hik = 0;  // kN
  double Rha = 0;  // kN, where given
  bool Holds = false;
  struct TSteps {
    TExpression Hik, Rha;
    TComparison Check;  // Hik ≤ Rha, where Rha is given
  } Steps;
};

// Which direction of the crane's moment gives the greater moment at the mast face.
enum class TCapBendingDirection {
  // The moment along a side: its two piles carry 2N + γ·Mk/s together. For Mk > 0 this always
  // governs (see TCapBendingCheck), and on a tie at Mk = 0 the side is named.
  bdSide,
  // The moment along a diagonal: the corner pile and its neighbour, N + γ·Mk/L and N. It cannot
  // govern under these formulas; the value names the direction where a sheet compares them.
  bdDiagonal,
};

// The cap's bottom bars (JGJ 94-2008 5.9.2: Mx = ΣNi·yi) at the section through the mast face,
// b wide, from the net design reactions: basic factor × the reactions without the cap and the
// soil on it. The two piles beyond the section act at the lever (s − at)/2 whatever the moment's
// direction; only the sum of their reactions changes with it. Along a side it is 2N + γ·Mk/s,
// along a diagonal N + γ·Mk/L + N = 2N + γ·Mk/(√2·s): the side exceeds the diagonal by
// γ·Mk·(1 − 1/√2)/s ≥ 0, so for a square four-pile cap the diagonal never governs. 5.9.2 knows
// no section along a diagonal for a cap on four piles (its bars run parallel to the sides), and
// none is made up here; the diagonal's moment is listed beside the side's for the sheet.
struct TCapBendingCheck {
  double H0 = 0;              // m: h − as
  double Lever = 0;           // m: (s − at)/2, a pile's axis to the mast face
  double NetPile = 0;         // kN: N = γ·Fk/4
  double NetCorner = 0;       // kN: N + γ·Mk/L, the corner pile under the diagonal moment
  double SidePair = 0;        // kN: 2N + γ·Mk/s, the side's two piles under the side moment
  double DiagonalPair = 0;    // kN: the corner pile and its neighbour under the diagonal moment
  double MomentSide = 0;      // kN·m: SidePair·lever
  double MomentDiagonal = 0;  // kN·m: DiagonalPair·lever
  TCapBendingDirection Governing = TCapBendingDirection::bdSide;
  double Moment = 0;               // kN·m: the larger
  TSectionDesign Section;          // b wide, h0 deep, the cap's concrete and steel
  double AsMin = 0;                // mm²: 0.15 %·b·h
  double As = 0;                   // mm²: max(As,calc, As,min), where the section suffices
  std::optional<TBarLayout> Bars;  // per metre: As/b
  char BarLetter = 'C';            // the steel's letter of the bar mark, "C18@130"
  bool Holds = false;              // the section suffices and the table holds a layout
  struct TSteps {
    TExpression H0, Lever, NetPile, NetCorner, SidePair, DiagonalPair, MomentSide, MomentDiagonal,
        Moment, AsMin, As;
  } Steps;
};

// How a ratio of span to depth was bounded before it entered a factor.
enum class TRatioClip {
  rcWithin,   // within the bounds: used as it is
  rcRaised,   // below the lower bound: the bound is used
  rcLowered,  // above the upper bound: the bound is used
};

// Punching by the mast (JGJ 94-2008 5.9.7): Fl ≤ 2[β0x(bc + a0y) + β0y(hc + a0x)]·βhp·ft·h0,
// bc = hc = at and, the cap and the piles being square about the mast, a0x = a0y and β0x = β0y.
// The round pile counts as a square of side 0.8d (the note of 5.9.7), so a0 runs from the mast
// face to s/2 − 0.4d. Every pile lies outside the cone: validation keeps the mast inside the
// piles' inner edges, so a0 > 0 and Fl = γ·Fk with nothing taken off.
struct TMastPunchingCheck {
  double H0 = 0;      // m
  double A0 = 0;      // m: s/2 − 0.4d − at/2
  double Lambda = 0;  // a0/h0 as it is
  TRatioClip Clip = TRatioClip::rcWithin;
  double LambdaUsed = 0;  // within 0.25 … 1.0
  // m: the a0 of the perimeter. Beyond h0 the cone runs at 45° and ends at h0 from the mast face
  // (a0 = h0, λ = 1); below 0.25·h0 only β0 is bounded and the perimeter keeps the a0 the cone
  // has, since a wider one than the piles leave would overstate the resistance.
  double A0Used = 0;
  double Beta0 = 0;       // 0.84/(λ + 0.2)
  double BetaHp = 0;      // βhp
  double Ft = 0;          // the cap concrete's ft, N/mm²
  double Fl = 0;          // kN: basic factor·Fk
  double Resistance = 0;  // kN: 4·β0·(at + a0)·βhp·ft·h0
  bool Holds = false;
  struct TSteps {
    TExpression A0, Lambda, LambdaUsed, A0Used, Beta0, BetaHp, Ft, Fl, Resistance;
    TComparison Check;  // Fl ≤ 4β0·(at + a0)·βhp·ft·h0
  } Steps;
};

// Punching by the corner pile (JGJ 94-2008 5.9.8): Nl ≤ [β1x(c2 + a1y/2) + β1y(c1 + a1x/2)]·βhp·
// ft·h0, square about the diagonal so c1 = c2, a1x = a1y. With the round pile as a square of
// side 0.8d, c1 runs from its inner edge to the cap's edge, (b − s)/2 + 0.4d, and a1 from its
// inner edge to where the 45° line from it meets the cap's top, h0, or to the mast face where
// that lies inside the line: a1 = min(a0, h0), so λ1 ≤ 1 and only its lower bound can act.
struct TCornerPunchingCheck {
  double C1 = 0;       // m
  double A1 = 0;       // m
  double Lambda1 = 0;  // a1/h0
  TRatioClip Clip = TRatioClip::rcWithin;
  double Lambda1Used = 0;  // within 0.25 … 1.0
  double Beta1 = 0;        // 0.56/(λ1 + 0.2)
  double BetaHp = 0;
  double Nl = 0;          // kN: the corner pile's net design reaction, N + γ·Mk/L
  double Resistance = 0;  // kN: 2·β1·(c1 + a1/2)·βhp·ft·h0
  bool Holds = false;
  struct TSteps {
    TExpression C1, A1, Lambda1, Lambda1Used, Beta1, Resistance;
    TComparison Check;  // Nl ≤ 2β1·(c1 + a1/2)·βhp·ft·h0
  } Steps;
};

// Shear at the mast face (JGJ 94-2008 5.9.10): V ≤ βhs·α·ft·b0·h0, the section b wide through
// the mast face, the span ax from it to the piles' edge (the 0.8d square, as a0).
struct TCapShearCheck {
  double Ax = 0;      // m: a0
  double Lambda = 0;  // ax/h0 as it is
  TRatioClip Clip = TRatioClip::rcWithin;
  double LambdaUsed = 0;     // within 0.25 … 3
  double Alpha = 0;          // 1.75/(λ + 1)
  double H0Millimetres = 0;  // h0 in mm within 800 … 2000, as βhs takes it
  TRatioClip H0Clip = TRatioClip::rcWithin;
  double BetaHs = 0;  // (800/h0)^¼
  double B0 = 0;      // m: b
  // kN: the net design reactions of the two piles beyond the section, in the direction that
  // governs the bending (the side's pair).
  double V = 0;
  double Resistance = 0;  // kN
  bool Holds = false;
  struct TSteps {
    TExpression Lambda, LambdaUsed, Alpha, H0Millimetres, BetaHs, V, Resistance;
    TComparison Check;  // V ≤ βhs·α·ft·b0·h0
  } Steps;
};

// The layout that JGJ 94-2008 asks of the piles in the cap, with the values the sheet lists.
// Validation has refused what breaks 3.3.3 and 4.2.1; the embedment and the bars' anchorage are
// what the drawing must show (4.2.4), listed as requirements, the pile's bars not being input.
struct TPileCapDetailing {
  double Spacing = 0;              // m: s
  double SpacingMin = 0;           // m: 3d (3.3.3, bored piles, no soil displaced)
  double EdgeDistance = 0;         // m: (b − s)/2, a pile's centre to the cap's edge
  double EdgeDistanceMin = 0;      // m: d (4.2.1)
  double EdgeClearance = 0;        // m: (b − s − d)/2, a pile's outer edge to the cap's edge
  double EdgeClearanceMin = 0.15;  // m (4.2.1)
  double Embedment = 0;         // m: the pile's head into the cap, 0.10 from d = 0.8 m, 0.05 below
  int AnchorageDiameters = 35;  // the pile's bars into the cap, in bar diameters
  // Each distance at least its least, within kPileCapLengthTolerance: lengths typed equal are
  // equal (validation has held the same, so that these hold for every case that runs).
  bool SpacingHolds = false;
  bool EdgeDistanceHolds = false;
  bool EdgeClearanceHolds = false;
  struct TSteps {
    TExpression Spacing, SpacingMin, EdgeDistance, EdgeDistanceMin, EdgeClearance, EdgeClearanceMin;
  } Steps;
};

TPileCapDetailing PileCapDetailing(const TPileCapInput& input);

// The verdicts of one state, true where the check holds.
struct TPileCapVerdicts {
  bool Bearing = false;            // Nk ≤ Ra
  bool BearingMax = false;         // Nk,max ≤ 1.2·Ra
  std::optional<bool> Uplift;      // none where no pile is pulled
  bool Body = false;               // γ·Nk,max ≤ ψc·fc·Aps
  std::optional<bool> Horizontal;  // none without Rha
  bool Bending = false;            // the section suffices and bars are found
  bool PunchingMast = false;       // Fl within its resistance
  bool PunchingCorner = false;     // Nl within its resistance
  bool Shear = false;              // V within its resistance
};

// Every check of one state.
struct TPileCapResult {
  TCraneState State = TCraneState::csWorking;
  TPileReactions Reactions;
  TPileCapacity Capacity;
  TPileBearingCheck Bearing;
  TPileUpliftCheck Uplift;
  TPileBodyCheck Body;
  TPileHorizontalCheck Horizontal;
  TCapBendingCheck Bending;
  TMastPunchingCheck PunchingMast;
  TCornerPunchingCheck PunchingCorner;
  TCapShearCheck Shear;
  TPileCapDetailing Detailing;
  TPileCapVerdicts Verdicts;
};

// The input as ValidatePileCapInput passes it. Sizes absurd enough to leave the double range
// raise EArithmeticFault, as the other checks do.
TPileCapResult RunPileCapState(const TPileCapInput& input, TCraneState state);

// One load case of the pile cap as its foundation type runs it: the input with the case's sizes
// and loads in the case's state, and every check of that state. The type's own result, which its
// checks' entries alone read.
struct TPileCapCase {
  TPileCapInput Input;
  TPileCapResult Result;
};

}  // namespace cranebase
