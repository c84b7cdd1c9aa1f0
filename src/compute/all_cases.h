// One foundation under every load case: each case run to its end, and the cases that govern.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "compute/compute.h"

namespace cranebase {

// Whether every case of a foundation is safe.
enum class TOverallVerdict {
  ovPassed,      // every case reported, and each passed both stability and ground pressure
  ovFailed,      // some case failed a verdict, or its resultant lies outside the base
  ovIncomplete,  // nothing failed, but some case ended in a message or a fault
};

struct TAllCasesResult {
  // In the order of the load-case table.
  std::array<TCaseResult, kLoadCaseCount> Cases;
  // The case nearest to overturning: a case whose resultant lies outside the base (the largest
  // e of those), otherwise the reported case with the smallest c (the square: of c0 and c45),
  // where c is the equilibrium line's wherever the check's method cannot follow the base past
  // the centre.
  std::optional<TLoadCase> GoverningStability;
  // The reported case with the highest peak pressure relative to [PB] (the square: of q0, q45).
  std::optional<TLoadCase> GoverningPressure;
  TOverallVerdict Verdict = TOverallVerdict::ovIncomplete;
};

// The closing lines of an all-cases table or sheet, in Chinese like the report.
std::string OverallVerdictText(TOverallVerdict verdict);
std::string GoverningStabilityText(const TAllCasesResult& all);
std::string GoverningPressureText(const TAllCasesResult& all);

// The five load cases of one foundation; the load-case field of the texts plays no part.
TAllCasesResult RunAllCases(const TFieldTexts& texts, TFoundationShape shape);

// Distance from the centre to the loaded edge along the direction of the moment: b/2 for the
// square's 0° direction, the half-diagonal w for its 45° direction, r for the circle, b/2 for the
// cross's loaded tip. The base is in full contact exactly where c is beyond it.
double LoadedEdgeDistance(const TFoundationInput& input, bool diagonal = false);

}  // namespace cranebase
