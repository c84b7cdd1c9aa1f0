// The compute command: from the ten field texts and the two selections to a report or a message.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "checks/checks.h"
#include "core/foundation_input.h"
#include "core/report.h"

namespace cranebase {

// The texts of Edit1 … Edit10 as typed: b (or d), h, a, f, [PB], M, FH, F1, F2, Fg.
using TFieldTexts = std::array<std::string, 10>;

enum TFieldIndex {
  fiSizeB,
  fiSizeH,
  fiSizeA,
  fiSizeF,
  fiAllowablePressure,
  fiMoment,
  fiHorizontalLoad,
  fiSelfWeight,
  fiMaxLiftLoad,
  fiFoundationWeight,
};

inline constexpr const char* kBallastRefused = "系统目前不支持压重型基础";
inline constexpr const char* kImplausibleData = "输入数据不合理，请重新输入";

// What one command ended with, when no arithmetic fault ended it.
struct TCalculationResult {
  // The text for the message box (a rejected field, the ballast type, implausible data), or none
  // when the report has been written.
  std::optional<std::string> Message;
  // The values of the check, when one ran (also when it found the data implausible).
  std::optional<TCheckResult> Values;
};

// The message of the first field, in the fixed validation order, whose text is not a number;
// fields that the type or load case does not use are not looked at.
std::optional<std::string> ValidateInputs(const TFieldTexts& texts, TFoundationShape shape,
                                          TLoadCase loadCase);

// The input record of validated texts, each value rounded once to double; a value beyond the
// double range overflows here. The type must not be the refused ballast type.
TFoundationInput BuildFoundationInput(const TFieldTexts& texts, TFoundationShape shape,
                                      TLoadCase loadCase);

// Validates, refuses the ballast type, builds the input and runs the check of the type. An
// EArithmeticFault leaves it unchanged.
TCalculationResult RunCalculation(const TFieldTexts& texts, TFoundationShape shape,
                                  TLoadCase loadCase, TReportLines& lines);

}  // namespace cranebase
