// Calculations for the sheet tests, typed as a user would type them into the fields.
#pragma once

#include <string>

#include "compute/all_cases.h"
#include "compute/case_row.h"
#include "compute/compute.h"

namespace cranebase::sheet_testing {

// Storm attack with F1 = 1000 kN and M = 1000·e: Fv = 1000 kN and e exactly as written.
inline TFieldTexts LoadedTexts(const std::string& b, const std::string& e,
                               const std::string& a = "") {
  TFieldTexts texts;
  texts[fiSizeB] = b;
  texts[fiSizeH] = "1";
  texts[fiSizeA] = a;
  texts[fiAllowablePressure] = "200";
  texts[fiMoment] = e + "e3";
  texts[fiHorizontalLoad] = "0";
  texts[fiSelfWeight] = "1000";
  texts[fiMaxLiftLoad] = "0";
  texts[fiFoundationWeight] = "0";
  return texts;
}

// The square example: b = 5, h = 1.5, [PB] = 200, M = 1000, F1 = 400, F2 = 100, Fg = 440.
inline TFieldTexts SquareExampleTexts() {
  TFieldTexts texts;
  texts[fiSizeB] = "5";
  texts[fiSizeH] = "1.5";
  texts[fiAllowablePressure] = "200";
  texts[fiMoment] = "1000";
  texts[fiSelfWeight] = "400";
  texts[fiMaxLiftLoad] = "100";
  texts[fiFoundationWeight] = "440";
  return texts;
}

inline TCaseRow StormCase(TFoundationShape shape, const std::string& b, const std::string& e,
                          const std::string& a = "") {
  return RunCaseRow(LoadedTexts(b, e, a), shape, TLoadCase::lcStormAttack);
}

}  // namespace cranebase::sheet_testing
