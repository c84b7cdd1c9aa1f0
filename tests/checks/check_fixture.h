// Inputs with a chosen vertical load and eccentricity, and the expected values of one table row.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "checks/checks.h"
#include "core/arithmetic.h"

namespace cranebase::testing_support {

// Storm attack with F1 = Fv and M = Fv·e: CombineLoads then gives exactly Fv and the double
// nearest e (M/Fv is one correctly rounded quotient).
inline TFoundationInput LoadedInput(TFoundationShape shape, double fv, double e, double b,
                                    double a = 0, double allowable = 200) {
  TFoundationInput input;
  input.Shape = shape;
  input.LoadCase = TLoadCase::lcStormAttack;
  input.LoadCaseCaption = "暴风侵袭";
  input.SizeB = b;
  input.SizeA = a;
  input.SizeH = 1;
  input.AllowablePressure = allowable;
  input.SelfWeight = fv;
  input.Moment = fv * e;
  return input;
}

// The fault text, or nullopt, of running a check.
template <class Check>
std::optional<std::string> FaultOf(Check check, const TFoundationInput& input,
                                   TReportLines& lines) {
  try {
    check(input, lines);
  } catch (const EArithmeticFault& fault) {
    return fault.what();
  }
  return std::nullopt;
}

// Table values are given to six decimals for lengths and three for pressures.
inline constexpr double kLengthTolerance = 5e-7;
inline constexpr double kPressureTolerance = 5e-4;

}  // namespace cranebase::testing_support
