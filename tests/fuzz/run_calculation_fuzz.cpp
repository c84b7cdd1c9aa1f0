// Fuzz target: the compute command on arbitrary field texts, every foundation type and load case.
//
// Input: split at newlines. The first piece selects, byte by byte, the foundation type ("0"
// square, "1" circular, "2" cross, "3" ballast), the load case ("0" basic stability … "4"
// installation) and the decimal separator (fuzz_support.h); a missing byte selects "0". The next
// ten pieces are the texts of Edit1 … Edit10; the tenth takes everything after it, newlines
// included, and missing ones are empty.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/equilibrium.h"
#include "compute/case_row.h"
#include "compute/compute.h"
#include "core/arithmetic.h"
#include "core/number_text.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace cranebase;

// A line of an earlier report: messages and faults raised before a report starts leave it.
const std::string kEarlierLine = "earlier report";

struct TFuzzRequest {
  TFoundationShape Shape = TFoundationShape::shpSquare;
  TLoadCase LoadCase = TLoadCase::lcBasicStability;
  std::string_view Separator;
  TFieldTexts Texts;
};

TFuzzRequest ReadRequest(std::string_view input) {
  const std::size_t headerEnd = std::min(input.find('\n'), input.size());
  const std::string_view header = input.substr(0, headerEnd);
  const auto selector = [header](std::size_t i) {
    return static_cast<std::uint8_t>(i < header.size() ? header[i] : '0');
  };
  TFuzzRequest request;
  request.Shape = static_cast<TFoundationShape>(fuzz::Select(selector(0), 4));
  request.LoadCase = static_cast<TLoadCase>(fuzz::Select(selector(1), kLoadCaseCount));
  request.Separator = fuzz::PickSeparator(selector(2));

  std::string_view rest = input.substr(std::min(headerEnd + 1, input.size()));
  for (std::size_t field = 0; field < request.Texts.size() && !rest.empty(); ++field) {
    const std::size_t end = field + 1 < request.Texts.size() ? rest.find('\n') : rest.npos;
    request.Texts[field] = std::string(rest.substr(0, end));
    rest = end == rest.npos ? std::string_view() : rest.substr(end + 1);
  }
  return request;
}

bool IsUntouched(const TStringReportLines& lines) {
  return lines.Lines == std::vector<std::string>{kEarlierLine};
}

std::size_t ReportLineCount(TFoundationShape shape) {
  return shape == TFoundationShape::shpSquare ? 5 : 4;
}

void CheckValuesFinite(const TCheckResult& values) {
  FUZZ_CHECK(std::isfinite(values.Loads.VerticalLoad));
  FUZZ_CHECK(std::isfinite(values.Loads.Eccentricity));
  FUZZ_CHECK(!std::signbit(values.Loads.Eccentricity));
  FUZZ_CHECK(std::isfinite(values.C) && std::isfinite(values.Q));
  FUZZ_CHECK(std::isfinite(values.C45) && std::isfinite(values.Q45));
}

// The conclusion states both verdicts: stability holds while the zero-pressure line has not passed
// the centre (c ≥ 0, in both directions of the square), and the pressure fails from [PB] on.
void CheckConclusion(const TFuzzRequest& request, const TCheckResult& values,
                     const std::string& conclusion) {
  const bool stable = values.C >= 0 && (!values.HasDiagonal || values.C45 >= 0);
  const double allowable =
      StoreDouble(ParseNumber(request.Texts[fiAllowablePressure], request.Separator).value());
  const bool exceeded = values.Q >= allowable || (values.HasDiagonal && values.Q45 >= allowable);
  const std::string expected =
      std::string(stable ? "结论：稳定性校核通过" : "结论：稳定性校核未通过") +
      (exceeded ? "  地面压应力校核未通过" : "  地面压应力校核通过");
  FUZZ_CHECK(conclusion == expected);
}

// Where the check cannot follow a base past the centre, the sheet adds the line that equilibrium
// gives; it must end, and in a fault or finite values, whatever the report held.
void CheckEquilibriumLine(const TFuzzRequest& request, const TCheckResult& values) {
  try {
    const TFoundationInput input =
        BuildFoundationInput(request.Texts, request.Shape, request.LoadCase, request.Separator);
    if (const auto line = OverturnedEquilibrium(input, values))
      FUZZ_CHECK(std::isfinite(line->C) && std::isfinite(line->Q));
  } catch (const EArithmeticFault& fault) {
    FUZZ_CHECK(std::string_view(fault.what()) == FaultText(fault.Kind()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TFuzzRequest request =
      ReadRequest(std::string_view(reinterpret_cast<const char*>(data), size));
  FUZZ_CHECK(IsUsableDecimalSeparator(request.Separator));
  const std::optional<TInvalidField> invalid =
      ValidateInputs(request.Texts, request.Shape, request.LoadCase, request.Separator);
  const std::string caption = LoadCaseInfo(request.LoadCase).Caption;

  TStringReportLines lines;
  lines.Add(kEarlierLine);
  try {
    const TCalculationResult result =
        RunCalculation(request.Texts, request.Shape, request.LoadCase, lines, request.Separator);
    if (result.Message) {
      // Validation first, then the ballast type, then implausible data; none of them writes.
      FUZZ_CHECK(IsUntouched(lines));
      if (invalid) {
        FUZZ_CHECK(*result.Message == invalid->Message && result.InvalidField == invalid->Field &&
                   !result.Values);
      } else if (request.Shape == TFoundationShape::shpBallast) {
        FUZZ_CHECK(*result.Message == kBallastRefused && !result.Values);
      } else {
        FUZZ_CHECK(*result.Message == kImplausibleData);
        FUZZ_CHECK(result.Values && result.Values->Outcome == TCheckOutcome::coImplausible);
        CheckValuesFinite(*result.Values);
      }
    } else {
      FUZZ_CHECK(!invalid && request.Shape != TFoundationShape::shpBallast);
      FUZZ_CHECK(result.Values && result.Values->Outcome == TCheckOutcome::coReported);
      FUZZ_CHECK(result.Values->HasDiagonal == (request.Shape == TFoundationShape::shpSquare));
      CheckValuesFinite(*result.Values);
      FUZZ_CHECK(lines.Lines.size() == ReportLineCount(request.Shape));
      FUZZ_CHECK(lines.Lines.front() == caption);
      CheckConclusion(request, *result.Values, lines.Lines.back());
      CheckEquilibriumLine(request, *result.Values);
    }
  } catch (const EArithmeticFault& fault) {
    // Only a valid, supported request reaches arithmetic; a fault while the report is written
    // leaves the lines added before it.
    FUZZ_CHECK(!invalid && request.Shape != TFoundationShape::shpBallast);
    FUZZ_CHECK(std::string_view(fault.what()) == FaultText(fault.Kind()));
    if (!IsUntouched(lines)) {
      FUZZ_CHECK(!lines.Lines.empty() && lines.Lines.front() == caption);
      FUZZ_CHECK(lines.Lines.size() < ReportLineCount(request.Shape));
    }
  }
  for (const std::string& line : lines.Lines)
    FUZZ_CHECK(fuzz::IsValidUtf8(line));

  // Whatever the calculation came to, its row is made without a fault, and what it shows reads.
  const TCaseRow row =
      RunCaseRow(request.Texts, request.Shape, request.LoadCase, request.Separator);
  for (const TCheckRow& check : row.Checks) {
    for (const TShownValue& value : check.Values)
      FUZZ_CHECK(!value.Text.empty() && fuzz::IsValidUtf8(value.Text));
  }
  for (const TShownValue& load : row.Loads)
    FUZZ_CHECK(!load.Text.empty());
  return 0;
}
