#include "checks/stability_checks.h"

#include <iterator>

#include "checks/foundation_type.h"
#include "checks/pressure_solver.h"
#include "core/arithmetic.h"

namespace cranebase {

TOverturningCheck CheckOverturning(const TFoundationInput& input, const TStandardLoads& loads,
                                   const TStructuralInput& structural) {
  TOverturningCheck result;
  result.Limit = structural.OverturningLimit;
  result.Ek = loads.Ek;
  const TTurningEdge edge = FoundationType(input.Shape).Code.TurningEdge(input);
  result.EdgeDistance = edge.Distance;
  result.Direction = edge.Degrees;
  if (!(loads.Nk > 0)) {
    result.Outcome = TOverturningOutcome::otNoVerticalLoad;
    result.Holds = false;
    return result;
  }
  if (loads.Ek == 0) {
    result.Outcome = TOverturningOutcome::otNoMoment;
    result.Holds = true;
    return result;
  }
  result.Outcome = TOverturningOutcome::otChecked;
  result.K = StoreDouble(Div(result.EdgeDistance, loads.Ek));
  result.Ratio = StoreDouble(Div(result.Limit, result.K));
  result.Holds = result.K >= result.Limit;
  return result;
}

TSlidingCheck CheckSliding(const TStandardLoads& loads, const TStructuralInput& structural) {
  TSlidingCheck result;
  result.Mu = structural.Friction;
  result.Limit = structural.SlidingLimit;
  result.Nk = loads.Nk;
  result.FVk = StoreDouble(Abs(static_cast<Ext>(loads.FVk)));
  result.Resistance = StoreDouble(static_cast<Ext>(result.Mu) * result.Nk);
  if (result.FVk == 0) {
    result.Outcome = TSlidingOutcome::slNotNeeded;
    result.Holds = true;
    return result;
  }
  if (!(result.Nk > 0)) {
    result.Outcome = TSlidingOutcome::slNoVerticalLoad;
    result.Holds = false;
    return result;
  }
  result.Outcome = TSlidingOutcome::slChecked;
  result.K = StoreDouble(Div(result.Resistance, result.FVk));
  result.Ratio = StoreDouble(Div(result.Limit, result.K));
  result.Holds = result.K >= result.Limit;
  return result;
}

TSpreadAngle SpreadAngle(double modulusRatio, double depthRatio) {
  TSpreadAngle result;
  constexpr int kRows = static_cast<int>(std::size(kSpreadAngles));
  const TSpreadAngleRow& first = kSpreadAngles[0];
  const TSpreadAngleRow& last = kSpreadAngles[kRows - 1];
  if (modulusRatio < first.ModulusRatio) {
    result.ModulusRule = TSpreadModulusRule::smBelowTable;
  } else if (modulusRatio > last.ModulusRatio) {
    result.ModulusRule = TSpreadModulusRule::smAboveTable;
  } else {
    result.ModulusRule = TSpreadModulusRule::smTable;
  }
  if (depthRatio < 0.25) {
    result.DepthRule = TSpreadDepthRule::sdBelowQuarter;
  } else if (depthRatio <= 0.5) {
    result.DepthRule = TSpreadDepthRule::sdInterpolated;
  } else {
    result.DepthRule = TSpreadDepthRule::sdBeyondHalf;
  }
  if (result.ModulusRule == TSpreadModulusRule::smBelowTable ||
      result.DepthRule == TSpreadDepthRule::sdBelowQuarter) {
    result.Theta = 0;
    return result;
  }
  // The two columns at this Es1/Es2, linear between the rows.
  Ext atQuarter = last.AtQuarter;
  Ext atHalf = last.AtHalf;
  for (int i = 0; i + 1 < kRows; ++i) {
    const TSpreadAngleRow& lower = kSpreadAngles[i];
    const TSpreadAngleRow& upper = kSpreadAngles[i + 1];
    if (modulusRatio <= upper.ModulusRatio) {
      const Ext share = Div(static_cast<Ext>(modulusRatio) - lower.ModulusRatio,
                            static_cast<Ext>(upper.ModulusRatio) - lower.ModulusRatio);
      atQuarter = lower.AtQuarter + share * (static_cast<Ext>(upper.AtQuarter) - lower.AtQuarter);
      atHalf = lower.AtHalf + share * (static_cast<Ext>(upper.AtHalf) - lower.AtHalf);
      break;
    }
  }
  const Ext depth = depthRatio > 0.5 ? Ext(0.5) : Ext(depthRatio);
  result.Theta = StoreDouble(atQuarter + (atHalf - atQuarter) * (depth - Ext(0.25)) * 4);
  return result;
}

TWeakLayerCheck CheckWeakLayer(const TFoundationInput& input, const TCodeInput& code,
                               const TStandardLoads& loads, const TWeakLayer& layer) {
  using enum TQuantityKind;
  TWeakLayerCheck result;
  TWeakLayerCheck::TSteps& steps = result.Steps;
  const TCodeGeometry& geometry = FoundationType(input.Shape).Code;
  result.Z = layer.Z;
  result.Fak = layer.Fak;
  result.EtaD = layer.EtaD;
  const TExpression z = TExpression::Input({"z", ""}, layer.Z, qkLength);
  const TExpression width = geometry.SpreadWidthOf(input);
  result.Width = width.Value();
  steps.DepthRatio = TExpression::Stored({{}, qkRatio}, z / width, TShownAs::saDefinition);
  result.DepthRatio = steps.DepthRatio.Value();
  // es_ratio is read as Es1 over an Es2 of 1.
  result.ModulusRatio = StoreDouble(Div(layer.Es1, layer.Es2));
  const TSpreadAngle angle = SpreadAngle(result.ModulusRatio, result.DepthRatio);
  result.Theta = angle.Theta;
  result.DepthRule = angle.DepthRule;
  result.ModulusRule = angle.ModulusRule;
  steps.Theta =
      TExpression::Quantity({{"θ", ""}, qkAngle, "", "GB 50007-2011 表 5.2.7"}, result.Theta);
  const TDirectionCosines cosines = DirectionCosines(result.Theta);
  result.TanTheta = StoreDouble(Div(cosines.Sin, cosines.Cos));
  steps.Spread = TExpression::Stored(
      {{"t", ""}, qkLength}, z * TExpression::Quantity({{"tanθ", ""}, qkRatio}, result.TanTheta));
  result.Spread = steps.Spread.Value();
  steps.SpreadArea = geometry.SpreadAreaOf(input, steps.Spread);
  result.SpreadArea = steps.SpreadArea.Value();
  result.Area = BaseArea(input);
  const TExpression area = TExpression::Quantity({{"A", ""}, qkArea}, result.Area);
  steps.Pk = TExpression::Stored({{"p", "k"}, qkPressure},
                                 TExpression::Quantity({{"N", "k"}, qkForce}, loads.Nk) / area);
  result.Pk = steps.Pk.Value();
  const TExpression gammaM = TExpression::Input({"γ", "m"}, code.GammaM, qkUnitWeight);
  const TExpression depth = TExpression::Input({"d", ""}, code.Depth, qkLength);
  steps.Pc = TExpression::Stored({{"p", "c"}, qkPressure}, gammaM * depth);
  result.Pc = steps.Pc.Value();
  // A base lighter than the soil dug out for it adds nothing to the layer; no relief is taken.
  const TExpression spreadLoad = area * (steps.Pk - steps.Pc) / steps.SpreadArea;
  result.PzClipped = spreadLoad.Exact() < 0;
  steps.Pz = TExpression::Stored(
      {{"p", "z"}, qkPressure, "pz", "GB 50007-2011 5.2.7"},
      Max(spreadLoad, TExpression::Constant("0", 0), TBoundsShown::bsStatedApart));
  result.Pz = steps.Pz.Value();
  steps.Pcz =
      TExpression::Stored({{"p", "cz"}, qkPressure, "pcz"},
                          steps.Pc + TExpression::Input({"γ", ""}, code.Gamma, qkUnitWeight) * z);
  result.Pcz = steps.Pcz.Value();
  // z > 0 is validated, so d + z is never zero.
  steps.GammaZ = TExpression::Stored({{"γ", "m,z"}, qkUnitWeight}, steps.Pcz / (depth + z));
  result.GammaZ = steps.GammaZ.Value();
  const TExpression excess =
      TExpression::Stored({{}, qkLength},
                          Max(depth + z - TExpression::Constant("0.5", Ext(0.5)),
                              TExpression::Constant("0", 0), TBoundsShown::bsStatedApart),
                          TShownAs::saDefinition);
  result.DepthExcess = excess.Value();
  steps.Faz = TExpression::Stored(
      {{"f", "az"}, qkPressure, "faz", "GB 50007-2011 5.2.7"},
      TExpression::Input({"f", "ak,z"}, layer.Fak, qkPressure) +
          TExpression::Input({"η", "d"}, layer.EtaD, qkRatio) * steps.GammaZ * excess);
  result.Faz = steps.Faz.Value();
  steps.Check = TComparison(
      TExpression::Stored({{}, qkPressure}, steps.Pz + steps.Pcz, TShownAs::saDefinition),
      TRelation::reAtMost, steps.Faz, "GB 50007-2011 5.2.7");
  const Ext demand = static_cast<Ext>(result.Pz) + result.Pcz;
  result.Ratio = result.Faz > 0 ? StoreDouble(Div(demand, result.Faz)) : 0.0;
  result.Holds = steps.Check.Holds();
  return result;
}

TEmbedmentCheck CheckEmbedment(const TFoundationInput& input, const TCodeInput& code) {
  TEmbedmentCheck result;
  result.H = input.SizeH;
  result.Depth = code.Depth;
  result.AboveGround = result.H > result.Depth;
  if (result.AboveGround) {
    using enum TQuantityKind;
    result.ExposedStep =
        TExpression::Stored({{}, qkLength},
                            TExpression::Input({"h", ""}, result.H, qkLength) -
                                TExpression::Input({"d", ""}, result.Depth, qkLength),
                            TShownAs::saDefinition);
    result.Exposed = result.ExposedStep.Value();
  }
  return result;
}

}  // namespace cranebase
