#include "checks/code_result.h"

#include "checks/foundation_type.h"
#include "core/arithmetic.h"
#include "core/quantity.h"

namespace cranebase {

using enum TQuantityKind;

TCodeResult RunCodeChecks(const TFoundationInput& input, const TCodeInput& code) {
  TCodeResult result;
  result.Loads = CodeLoads(input, code);
  result.Bearing = BearingCapacity(input, code);
  result.Average = CheckAveragePressure(input, result.Loads, result.Bearing.Fa);
  result.Peak = CheckPeakPressure(input, result.Loads, result.Bearing.Fa);
  result.Eccentricity = CheckEccentricity(input, result.Loads, code);
  result.Detailing = CheckDetailing(input, code);

  TCodeVerdicts& verdicts = result.Verdicts;
  verdicts.Bearing = result.Average.Holds;
  verdicts.BearingMax = result.Peak.Holds;
  verdicts.Eccentricity = result.Eccentricity.Holds;
  verdicts.Concrete = result.Detailing.ConcreteHolds;
  const bool ground =
      verdicts.Bearing && verdicts.BearingMax && verdicts.Eccentricity && verdicts.Concrete;

  auto structural = std::make_shared<TStructuralResult>(RunStructuralChecks(input, code));
  result.Structural = structural;
  const TSlabDesign& slab = structural->Slab;
  const TEmbedmentCheck& embedment = structural->Embedment;
  if (embedment.AboveGround) {
    result.Warnings.push_back("基础顶面高出地面 " +
                              QuantityText(embedment.Exposed, qkLength, kFullStop) +
                              " m（h > d），JGJ/T 187-2019 5.1.3 规定基础不宜高出地面");
  }
  if (result.Loads.FgDiffers) {
    result.Warnings.push_back(
        "设计输入的基础自重 Fg = " + QuantityText(result.Loads.Fg, qkForce, kFullStop) +
        " kN 与按基础体积计算的 Gk = " + QuantityText(result.Loads.Gk, qkForce, kFullStop) +
        " kN 相差超过 5%");
  }
  verdicts.Overturning = structural->Overturning.Holds;
  verdicts.Sliding = structural->Sliding.Holds;
  if (structural->WeakLayer)
    verdicts.WeakLayer = structural->WeakLayer->Holds;
  bool slabHolds = false;
  if (!FoundationType(input.Shape).Code.SlabChecks) {
    result.Structure = TStructuralChecks::scNotForType;
  } else if (slab.Outcome == TSlabOutcome::soNoMast) {
    result.Structure = TStructuralChecks::scNoMast;
  } else if (slab.Outcome != TSlabOutcome::soDesigned) {
    // Nothing is computed from a pressure that does not exist, nor at a depth that is not there;
    // which of punching and shear would have applied follows from the sizes alone.
    result.Structure = TStructuralChecks::scNoPressure;
    const Ext h0 = static_cast<Ext>(input.SizeH) - code.BarDistance;
    const bool coneOutside = !(*code.Mast + 2 * h0 < input.SizeB);
    (coneOutside ? verdicts.Shear : verdicts.Punching) = false;
    verdicts.Reinforcement = false;
  } else {
    result.Structure = TStructuralChecks::scDone;
    (slab.Punching.ConeOutside ? verdicts.Shear : verdicts.Punching) = slab.Punching.Holds;
    verdicts.Reinforcement = slab.Bottom.Holds && slab.Top.Holds;
    if (slab.ArmShear)
      verdicts.ShearArm = slab.ArmShear->Holds;
    slabHolds = slab.Holds;
  }
  const bool stable = verdicts.Overturning && verdicts.Sliding && verdicts.WeakLayer.value_or(true);

  switch (result.Structure) {
    case TStructuralChecks::scDone:
      result.Verdict =
          ground && stable && slabHolds ? TCodeVerdict::cvPassed : TCodeVerdict::cvFailed;
      break;
    case TStructuralChecks::scNoPressure:
      result.Verdict = TCodeVerdict::cvFailed;
      break;
    case TStructuralChecks::scNotForType:
    case TStructuralChecks::scNoMast:
      result.Verdict = ground && stable ? TCodeVerdict::cvGroundOnly : TCodeVerdict::cvFailed;
      break;
  }
  return result;
}

}  // namespace cranebase
