#include "checks/code_checks.h"

#include "checks/foundation_type.h"
#include "core/arithmetic.h"

namespace cranebase {

namespace {

using enum TQuantityKind;
using enum TShownAs;

// N/mm² to kPa.
constexpr int kKiloPascalPerMegaPascal = 1000;
// m² to mm².
constexpr int kSquareMillimetresPerSquareMetre = 1000000;

// The symbols as the codes print them.
constexpr TSymbol kF1{"F", "1"};
constexpr TSymbol kF2{"F", "2"};
constexpr TSymbol kFg{"F", "g"};
constexpr TSymbol kM{"M", ""};
constexpr TSymbol kFH{"F", "H"};
constexpr TSymbol kH{"h", ""};
constexpr TSymbol kB{"b", ""};
constexpr TSymbol kA{"A", ""};
constexpr TSymbol kH0{"h", "0"};
constexpr TSymbol kGk{"G", "k"};

// The standard loads (GB 50007-2011 3.0.5).
constexpr TName kFkName{{"F", "k"}, qkForce};
constexpr TName kGkName{kGk, qkForce, "Gk", "JGJ/T 187-2019 5.2"};
constexpr TName kMkName{{"M", "k"}, qkMoment};
constexpr TName kFVkName{{"F", "vk"}, qkForce};
constexpr TName kGkConcreteName{{"G", "k,c"}, qkForce, "Gk_concrete"};
constexpr TName kGkSoilName{{"G", "k,s"}, qkForce, "Gk_soil"};
constexpr TName kGkWaterName{{"G", "k,w"}, qkForce, "Gk_water"};
constexpr TName kEkName{{"e", "k"}, qkLength, "ek"};

// Bearing (GB 50007-2011 5.2).
constexpr TName kFaName{{"f", "a"}, qkPressure, "fa", "GB 50007-2011 5.2.4"};
constexpr TName kPkName{{"p", "k"}, qkPressure, "pk", "GB 50007-2011 5.2.2"};
constexpr TName kPkmaxName{{"p", "kmax"}, qkPressure, "pkmax", "GB 50007-2011 5.2.2"};

// Punching and shear (GB 50007-2011 8.2.8, 8.2.9).
constexpr TName kBetaHsName{{"β", "hs"}, qkRatio, "beta_hs", "GB 50007-2011 8.2.9"};

TExpression Force(TSymbol symbol, double value) {
  return TExpression::Input(symbol, value, qkForce);
}

TExpression Length(TSymbol symbol, double value) {
  return TExpression::Input(symbol, value, qkLength);
}

TExpression Number(std::string_view text, Ext value) {
  return TExpression::Constant(text, value);
}

}  // namespace

TCodeLoads CodeLoads(const TFoundationInput& input, const TCodeInput& code) {
  const TLoadCaseInfo& loadCase = LoadCaseInfo(input.LoadCase);
  TCodeLoads loads;
  TCodeLoads::TSteps& steps = loads.Steps;
  const TExpression f1 = Force(kF1, input.SelfWeight);
  // Standard values: the lifting load without the design's factor, where the case has it at all.
  steps.Fk = TExpression::Stored(kFkName,
                                 loadCase.LiftLoadCounts ? f1 + Force(kF2, input.MaxLiftLoad) : f1);
  // The base's weight from its volume, in the operation order of FoundationWeight
  // (checks/code_loads.h), which the slab's design reads: the two agree bit for bit.
  const TStructuralInput& structural = code.Structural;
  const TExpression area = TExpression::Quantity({kA, qkArea}, BaseArea(input));
  const TExpression h = Length(kH, input.SizeH);
  const TExpression d = Length({"d", ""}, code.Depth);
  steps.Volume = TExpression::Stored({{"V", ""}, qkVolume, "", "JGJ/T 187-2019 5.2"}, area * h);
  steps.GkConcrete = TExpression::Stored(
      kGkConcreteName,
      TExpression::Input({"γ", "c"}, structural.ConcreteGamma, qkUnitWeight) * steps.Volume);
  // The soil on the base weighs on it only where the base lies deeper than its height.
  const TExpression fillGamma =
      TExpression::Input({"γ", "m"}, structural.FillGamma.value_or(code.GammaM), qkUnitWeight);
  steps.GkSoil =
      code.Depth > input.SizeH
          ? TExpression::Stored(
                kGkSoilName,
                fillGamma * TExpression::Stored({{}, qkLength}, d - h, saDefinition) * area)
          : TExpression::Stored(kGkSoilName, Number("0", 0));
  // Water above the underside lifts the base by the weight of the water it displaces there.
  if (structural.WaterDepth && *structural.WaterDepth < code.Depth) {
    const TExpression head = TExpression::Stored(
        {{}, qkLength}, d - Length({"d", "w"}, *structural.WaterDepth), saDefinition);
    steps.GkWater = TExpression::Stored(
        kGkWaterName, TExpression::Input({"γ", "w"}, kWaterGamma, qkUnitWeight) * head * area);
  } else {
    steps.GkWater = TExpression::Stored(kGkWaterName, Number("0", 0));
  }
  steps.Gk = TExpression::Stored(kGkName, steps.GkConcrete + steps.GkSoil - steps.GkWater);
  steps.Mk = TExpression::Stored(kMkName, TExpression::Input(kM, input.Moment, qkMoment));
  // Today's codes take the horizontal load wherever it acts, the working state included.
  steps.FVk = TExpression::Stored(kFVkName, Force(kFH, input.HorizontalLoad));
  steps.Total = TExpression::Stored({{}, qkForce}, steps.Fk + steps.Gk, saDefinition);
  steps.Moment = TExpression::Stored({{}, qkMoment}, steps.Mk + steps.FVk * h, saDefinition);
  steps.Ek = TExpression::Stored(kEkName, Abs(steps.Moment / steps.Total));
  loads.Fk = steps.Fk.Value();
  loads.GkConcrete = steps.GkConcrete.Value();
  loads.GkSoil = steps.GkSoil.Value();
  loads.GkWater = steps.GkWater.Value();
  loads.Gk = steps.Gk.Value();
  loads.Fg = input.FoundationWeight;
  loads.FgDiffers =
      Abs(static_cast<Ext>(loads.Fg) - loads.Gk) > Abs(static_cast<Ext>(loads.Gk)) / 20;
  loads.Mk = steps.Mk.Value();
  loads.FVk = steps.FVk.Value();
  loads.Total = steps.Total.Value();
  loads.Moment = steps.Moment.Value();
  loads.Ek = steps.Ek.Value();
  return loads;
}

double BaseArea(const TFoundationInput& input) {
  return FoundationType(input.Shape).Area(input);
}

TBearingCapacity BearingCapacity(const TFoundationInput& input, const TCodeInput& code) {
  TBearingCapacity result;
  TBearingCapacity::TSteps& steps = result.Steps;
  const TCodeGeometry& geometry = FoundationType(input.Shape).Code;
  result.WidthName = geometry.BearingWidthName;
  steps.Width = geometry.BearingWidthOf(input);
  // GB 50007-2011 5.2.4 corrects for widths from 3 to 6 m, and holds b′ within them.
  steps.WidthUsed = TExpression::Stored(
      {{"b′", ""}, qkLength},
      Clip(steps.Width, Number("3", 3), Number("6", 6), TBoundsShown::bsStatedApart));
  // Shallower than 0.5 m the depth adds nothing, and it never takes anything away.
  const TExpression excess = TExpression::Stored(
      {{}, qkLength}, Length({"d", ""}, code.Depth) - Number("0.5", 0.5), saDefinition);
  // The numbers read as the formula does, "(1.5 − 0.5)"; where the bound holds they read its 0,
  // which the step's text explains.
  steps.DepthExcess =
      TExpression::Stored({{}, qkLength}, Max(excess, Number("0", 0), TBoundsShown::bsStatedApart),
                          code.Depth >= 0.5 ? saDefinition : saDefinitionThenValue);
  const TExpression widthTerm = TExpression::Stored(
      {{}, qkPressure},
      TExpression::Input({"η", "b"}, code.EtaB, qkRatio) *
          TExpression::Input({"γ", ""}, code.Gamma, qkUnitWeight) * (steps.WidthUsed - 3),
      saDefinition);
  const TExpression depthTerm = TExpression::Stored(
      {{}, qkPressure},
      TExpression::Input({"η", "d"}, code.EtaD, qkRatio) *
          TExpression::Input({"γ", "m"}, code.GammaM, qkUnitWeight) * steps.DepthExcess,
      saDefinition);
  steps.Fa = TExpression::Stored(
      kFaName, TExpression::Input({"f", "ak"}, code.Fak, qkPressure) + widthTerm + depthTerm);
  result.Width = steps.Width.Value();
  result.WidthUsed = steps.WidthUsed.Value();
  result.DepthExcess = steps.DepthExcess.Value();
  result.WidthTerm = widthTerm.Value();
  result.DepthTerm = depthTerm.Value();
  result.Fa = steps.Fa.Value();
  return result;
}

TAveragePressureCheck CheckAveragePressure(const TFoundationInput& input, const TCodeLoads& loads,
                                           double fa) {
  TAveragePressureCheck result;
  TAveragePressureCheck::TSteps& steps = result.Steps;
  steps.Area = TExpression::Quantity({kA, qkArea}, BaseArea(input));
  steps.Pk = TExpression::Stored(kPkName, loads.Steps.Total / steps.Area);
  steps.Check = TComparison(steps.Pk, TRelation::reAtMost, TExpression::Quantity(kFaName, fa),
                            "GB 50007-2011 5.2.1、5.2.2");
  result.Area = steps.Area.Value();
  result.Pk = steps.Pk.Value();
  result.Fa = fa;
  result.Holds = steps.Check.Holds();
  return result;
}

TPeakPressureCheck CheckPeakPressure(const TFoundationInput& input, const TCodeLoads& loads,
                                     double fa) {
  TPeakPressureCheck result;
  TPeakPressureCheck::TSteps& steps = result.Steps;
  result.Pressure =
      FindPeakPressure(FoundationType(input.Shape).Outline(input), loads.Total, loads.Ek);
  result.Outcome = result.Pressure.Outcome;
  // 1.2 as the fraction 6/5: no binary rounding of 1.2 enters the limit.
  steps.Limit = TExpression::Stored(
      {{}, qkPressure}, TExpression::Fraction("1.2", 6, 5) * TExpression::Quantity(kFaName, fa),
      saDefinition);
  result.Limit = steps.Limit.Value();
  if (result.Outcome != TPressureOutcome::poCarried) {
    // The formula alone: there is no pressure to compare.
    steps.Check = TComparison(TExpression::Variable(kPkmaxName.Symbol), TRelation::reAtMost,
                              steps.Limit, "GB 50007-2011 5.2.1");
    result.Holds = false;
    return result;
  }
  const TDirectionalPressure& governing = result.Pressure.Governing;
  if (result.Pressure.AtZero.Outcome == TPressureOutcome::poCarried) {
    steps.PkmaxAlongZero =
        TExpression::Quantity({kPkmaxName.Symbol, qkPressure}, result.Pressure.AtZero.Peak);
  }
  steps.Pkmax = TExpression::Quantity(kPkmaxName, governing.Peak);
  steps.Direction =
      TExpression::Quantity({{"θ", ""}, qkAngle, "pkmax_direction"}, governing.LoadDegrees);
  steps.ContactRatio =
      TExpression::Quantity({{}, qkRatio, "contact_ratio"}, governing.ContactRatio);
  steps.Check = TComparison(steps.Pkmax, TRelation::reAtMost, steps.Limit, "GB 50007-2011 5.2.1");
  result.Pkmax = steps.Pkmax.Value();
  result.Direction = steps.Direction.Value();
  result.ContactRatio = steps.ContactRatio.Value();
  result.Holds = steps.Check.Holds();
  return result;
}

TEccentricityCheck CheckEccentricity(const TFoundationInput& input, const TCodeLoads& loads,
                                     const TCodeInput& code) {
  TEccentricityCheck result;
  TEccentricityCheck::TSteps& steps = result.Steps;
  steps.Ek = loads.Steps.Ek;
  // The side, the diameter, or the cross's length from tip to tip: SizeB in every case.
  const TCodeGeometry& geometry = FoundationType(input.Shape).Code;
  const TExpression length = Length({geometry.LengthSymbol, ""}, input.SizeB);
  // Read with the value of k, as the limit is meant: "b/4".
  steps.Limit = TExpression::Stored(
      {{"e", "k,lim"}, qkLength, "ek_limit"},
      length / TExpression::Parameter({"k", ""}, code.EccentricityDivisor, qkRatio), saDefinition);
  steps.Check = TComparison(steps.Ek, TRelation::reAtMost, steps.Limit);
  result.Ek = loads.Ek;
  result.Length = input.SizeB;
  result.Divisor = code.EccentricityDivisor;
  result.Limit = steps.Limit.Value();
  result.Holds = steps.Check.Holds();
  return result;
}

double PressureAtDepth(const TDirectionalPressure& pressure, double depth) {
  if (pressure.Outcome != TPressureOutcome::poCarried || depth > pressure.PressedDepth)
    return 0;
  const Ext drop = static_cast<Ext>(pressure.Peak) - pressure.FarPressure;
  return StoreDouble(pressure.Peak - Div(drop * depth, pressure.PressedDepth));
}

double PunchingHeightFactor(double h) {
  const Ext height = h;
  // 0.1 less over the 1.2 m from 0.8 m to 2.0 m: (10h − 8)/120, 10h exact in the extended type.
  if (height <= Ext(0.8))
    return 1;
  if (height >= 2)
    return 0.9;
  return StoreDouble(1 - (10 * height - 8) / 120);
}

TExpression ShearHeightFactorOf(const TExpression& h0) {
  // h0 in mm, held where the codes' tests end.
  const TExpression millimetres = Clip(Convert(h0, 1000), Number("800", 800), Number("2000", 2000),
                                       TBoundsShown::bsStatedApart);
  return TExpression::Stored(kBetaHsName, FourthRoot(Number("800", 800) / millimetres));
}

double ShearHeightFactor(double h0) {
  return ShearHeightFactorOf(TExpression::Quantity({kH0, qkLength}, h0)).Value();
}

TSectionDesign DesignSection(double moment, double b, double h0, const TConcreteGrade& concrete,
                             const TSteelGrade& steel, const TName& area) {
  TSectionDesign result;
  TSectionDesign::TSteps& steps = result.Steps;
  result.Moment = moment;
  steps.Moment = TExpression::Quantity({kM, qkMoment}, moment);
  if (!(moment > 0)) {
    result.Sufficient = true;
    return result;
  }
  const TExpression alpha1 =
      TExpression::Constant({"α", "1"}, NumberToText(kAlpha1), static_cast<Ext>(kAlpha1));
  const TExpression fc = alpha1 * TExpression::Input({"f", "c"}, concrete.Fc, qkStrength);
  const TExpression width = TExpression::Quantity({kB, qkLength}, b);
  const TExpression depth = TExpression::Quantity({kH0, qkLength}, h0);
  // fc in N/mm² = 1000 kPa against a moment in kN·m over m³.
  steps.AlphaS = TExpression::Stored(
      {{"α", "s"}, qkRatio},
      steps.Moment / (Convert(fc, kKiloPascalPerMegaPascal) * width * depth * depth));
  result.AlphaS = steps.AlphaS.Value();
  const TExpression reserve = TExpression::Kept({{}, qkRatio}, 1 - 2 * steps.AlphaS, saDefinition);
  steps.Reserve = TComparison(reserve, TRelation::reAtLeast, Number("0", 0));
  if (!steps.Reserve.Holds()) {
    result.Sufficient = false;
    return result;
  }
  steps.Xi = TExpression::Stored({{"ξ", ""}, qkRatio}, 1 - SquareRoot(reserve));
  steps.Balanced =
      TComparison(steps.Xi, TRelation::reAtMost, TExpression::Input({"ξ", "b"}, steel.XiB, qkRatio),
                  "GB 50010-2010 6.2.7");
  result.Xi = steps.Xi.Value();
  result.Sufficient = steps.Balanced.Holds();
  if (result.Sufficient) {
    // m² to mm², after the division as the bars are counted.
    steps.AsCalc =
        TExpression::Stored(area, Convert(fc * width * steps.Xi * depth /
                                              TExpression::Input({"f", "y"}, steel.Fy, qkStrength),
                                          kSquareMillimetresPerSquareMetre));
    result.AsCalc = steps.AsCalc.Value();
  }
  return result;
}

std::optional<TBarLayout> ProposeBars(double requiredPerMetre) {
  std::optional<TBarLayout> best;
  for (int diameter : kBarDiameters) {
    for (int spacing = kLeastBarSpacing; spacing <= kGreatestBarSpacing;
         spacing += kBarSpacingStep) {
      const double area =
          StoreDouble(Div(kPi * diameter * diameter * 250, static_cast<Ext>(spacing)));
      if (!(area >= requiredPerMetre))
        continue;
      bool better = !best;
      if (best) {
        // Areas compared as φ²/s in integers, so that equal areas are equal exactly.
        const long lhs = static_cast<long>(diameter) * diameter * best->Spacing;
        const long rhs = static_cast<long>(best->Diameter) * best->Diameter * spacing;
        better =
            lhs < rhs || (lhs == rhs && (spacing > best->Spacing ||
                                         (spacing == best->Spacing && diameter < best->Diameter)));
      }
      if (better)
        best = TBarLayout{diameter, spacing, area, requiredPerMetre};
    }
  }
  return best;
}

TDetailingCheck CheckDetailing(const TFoundationInput& input, const TCodeInput& code) {
  TDetailingCheck result;
  result.ConcreteHolds = code.Concrete.Grade >= 30;
  result.ThinSlab = static_cast<Ext>(input.SizeH) < Ext(1.2);
  return result;
}

std::string BarsMark(const TSteelGrade& steel, const TBarLayout& bars) {
  return std::string(1, steel.Letter) + std::to_string(bars.Diameter) + "@" +
         std::to_string(bars.Spacing);
}

}  // namespace cranebase
