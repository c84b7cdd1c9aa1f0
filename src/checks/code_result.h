// Every check of the current codes for one case: the ground's (code_checks), the slab's design and
// the stability checks (structural_checks), the warnings a checking engineer must read and the
// verdicts of the mode.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checks/code_checks.h"
#include "checks/structural_checks.h"
#include "core/foundation_input.h"

namespace cranebase {

// Whether the punching and bending checks were made.
enum class TStructuralChecks {
  scDone,        // the slab designed under its mast (the square, the circle, the cross)
  scNotForType,  // a type whose slab is not checked: not made
  scNoMast,      // without a mast: not made
  // With its mast, but the ground cannot carry the basic combination, or the cover and the least
  // bars leave no effective depth: failed
  scNoPressure,
};

// The verdicts of the mode, each true where its check holds.
struct TCodeVerdicts {
  bool Bearing = false;       // pk ≤ fa
  bool BearingMax = false;    // pkmax ≤ 1.2·fa
  bool Eccentricity = false;  // ek ≤ L/k
  bool Concrete = false;      // not below C30
  // Where the structural checks are made or failed: punching with the cone inside the base,
  // shear with the cone outside (the other one stays empty), and the reinforcement.
  std::optional<bool> Punching;
  std::optional<bool> Shear;
  std::optional<bool> Reinforcement;
  std::optional<bool> ShearArm;   // the cross's arms at h0 from the mast face
  bool Overturning = false;       // K ≥ the limit
  bool Sliding = false;           // μ·(Fk + Gk)/Fvk ≥ 1.3
  std::optional<bool> WeakLayer;  // where the input gives one: pz + pcz ≤ faz
};

enum class TCodeVerdict {
  cvPassed,      // every check holds, punching and reinforcement included
  cvGroundOnly,  // the checks made hold; punching and reinforcement were not made
  cvFailed,      // some check fails
};

// Every check of the mode for one case.
struct TCodeResult {
  TCodeLoads Loads;
  TBearingCapacity Bearing;
  TAveragePressureCheck Average;
  TPeakPressureCheck Peak;
  TEccentricityCheck Eccentricity;
  TStructuralChecks Structure = TStructuralChecks::scNotForType;
  TDetailingCheck Detailing;
  // The slab's design for every shape and the stability checks, shared by the copies of a row.
  std::shared_ptr<const TStructuralResult> Structural;
  // What a checking engineer must be told that is no verdict, in Chinese: the base standing above
  // the ground (JGJ/T 187-2019 5.1.3), the typed Fg more than 5 % off the computed Gk.
  std::vector<std::string> Warnings;
  TCodeVerdicts Verdicts;
  TCodeVerdict Verdict = TCodeVerdict::cvFailed;
};

// The square, the circle and the cross; sizes as validated for the design's check. Sizes absurd
// enough to leave the double range raise EArithmeticFault, as the design's checks do.
TCodeResult RunCodeChecks(const TFoundationInput& input, const TCodeInput& code);

}  // namespace cranebase
