#include "checks/structural_checks.h"

namespace cranebase {

TStructuralResult RunStructuralChecks(const TFoundationInput& input, const TCodeInput& code) {
  TStructuralResult result;
  const TStructuralInput& structural = code.Structural;
  result.Loads = StandardLoads(input, code, structural);
  result.Combination = BasicCombination(input, code, structural, result.Loads);
  result.Slab = DesignSlab(input, code, structural, result.Combination);
  result.Overturning = CheckOverturning(input, result.Loads, structural);
  result.Sliding = CheckSliding(result.Loads, structural);
  if (structural.WeakLayer)
    result.WeakLayer = CheckWeakLayer(input, code, result.Loads, *structural.WeakLayer);
  result.Embedment = CheckEmbedment(input, code);
  return result;
}

}  // namespace cranebase
