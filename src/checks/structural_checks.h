// The checks of today's codes that follow from the standard loads with the base's computed weight:
// the slab's structural design (every shape) and the checks a checking engineer expects beside
// the ground pressure (overturning, sliding, a weak underlying layer, a base above the ground).
#pragma once

#include <optional>

#include "checks/code_checks.h"
#include "checks/code_loads.h"
#include "checks/slab_design.h"
#include "checks/stability_checks.h"

namespace cranebase {

struct TStructuralResult {
  TStandardLoads Loads;
  TBasicCombination Combination;
  TSlabDesign Slab;  // soNoMast where the input gives no mast
  TOverturningCheck Overturning;
  TSlidingCheck Sliding;
  std::optional<TWeakLayerCheck> WeakLayer;  // where the input gives a weak layer
  TEmbedmentCheck Embedment;
};

// `input` carries FH in every load case, as RunCodeChecks reads it.
TStructuralResult RunStructuralChecks(const TFoundationInput& input, const TCodeInput& code);

}  // namespace cranebase
