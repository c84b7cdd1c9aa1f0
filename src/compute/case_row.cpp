#include "compute/case_row.h"

#include "compute/check_list.h"
#include "core/arithmetic.h"
#include "core/number_text.h"
#include "core/quantity.h"
#include "core/report.h"

namespace cranebase {

namespace {

// Values that the report lines do not show, rounded as their kind is written (core/quantity.h).
std::string LengthText(double x, std::string_view separator) {
  return QuantityText(x, TQuantityKind::qkLength, separator);
}
std::string PressureText(double q, std::string_view separator) {
  return QuantityText(q, TQuantityKind::qkPressure, separator);
}
std::string ForceText(double f, std::string_view separator) {
  return QuantityText(f, TQuantityKind::qkForce, separator);
}

// The pressure under full contact at the far edge, from the linear distribution that reaches q at
// the loaded edge (edge from the centre) and zero at c on the far side.
double FarEdgePressure(double c, double q, double edge) {
  // p(u) = q·(c + u)/(c + L) along the axis, u toward the load; at the far edge u = −L.
  return q * (c - edge) / (c + edge);
}

TDirectionRow Direction(const TCaseRow& row, int index) {
  const TFoundationInput& input = *row.Result.Input;
  const TCheckResult& values = *row.Result.Values;
  const TFoundationType& type = FoundationType(row.Shape);
  const std::string_view separator = row.DecimalSeparator;
  // A second direction is the square's diagonal, which its result holds apart.
  const bool second = index == 1;
  TDirectionRow direction;
  direction.Index = index;
  direction.EdgeDistance = LoadedEdgeDistance(input, index);
  direction.EdgeSymbol = type.Directions()[static_cast<std::size_t>(index)].EdgeSymbol;
  direction.EdgeText = LengthText(direction.EdgeDistance, separator);
  direction.C = second ? values.C45 : values.C;
  direction.Q = second ? values.Q45 : values.Q;
  direction.CText = OffsetIsLength(direction.C) ? ReportLengthText(direction.C, separator)
                                                : OffsetText(direction.C, separator);
  // The report line truncates q to the kPa; our own lines write it to 0.01 kPa, and beside [PB]
  // with as many places as show which side of it q lies on: "200" beside a failed check reads as
  // a slip of the program.
  direction.QText = QuantityTextBeside(direction.Q, TQuantityKind::qkPressure,
                                       input.AllowablePressure, separator);
  // Past the centre the offset is negative; the cross's check marks it with c = −1, whereas its
  // halvings only ever return lines between the centre and the far tip.
  direction.PastCentre = direction.C < 0;
  direction.CIsPosition = !(type.MarksPastCentre && direction.C < 0);
  direction.FullContact = direction.C > direction.EdgeDistance;
  if (direction.FullContact) {
    direction.QMin = FarEdgePressure(direction.C, direction.Q, direction.EdgeDistance);
    direction.QMinText = PressureText(*direction.QMin, separator);
  }
  if (index == type.EquilibriumDirection) {
    if (const auto& line = row.Result.Equilibrium) {
      direction.Equilibrium = line;
      direction.EquilibriumCText = LengthText(line->C, separator);
      direction.EquilibriumQText = PressureText(line->Q, separator);
    }
  }
  return direction;
}

// No tower crane stands on a base more than 30 m across or deep: a larger size is a slip of the
// unit (millimetres typed as metres), and its report, however plausible it looks, checks another
// foundation.
constexpr double kLargestPlausibleSize = 30;

// What makes the case describe no real foundation, in the fields' order, then a pressure below
// zero in the result. The design accepts all of it; the verdicts stand, with these beside them.
std::vector<std::string> Warnings(const TCaseRow& row) {
  std::vector<std::string> warnings;
  const std::optional<TFoundationInput>& input = row.Result.Input;
  if (!input)
    return warnings;
  for (const TFieldDescription& field : Fields()) {
    if (!FieldIsRead(field.Field, row.Shape, row.Result.LoadCase))
      continue;
    const double value = *input.*field.Value;
    // Sizes and the allowable pressure must be positive; weights and the lifting load may be
    // zero, never negative. M and FH are signed: their sign is the direction.
    const bool size = field.Use == TFieldUse::fuSize || field.Field == fiAllowablePressure;
    const bool weight = field.Field == fiSelfWeight || field.Field == fiMaxLiftLoad ||
                        field.Field == fiFoundationWeight;
    const auto named = [&] {
      const TFieldNaming& naming = FieldNaming(field.Field, row.Shape);
      return std::string(naming.Name) + " " + naming.Symbol;
    };
    if ((size && !(value > 0)) || (weight && value < 0)) {
      warnings.push_back(size ? "输入的" + named() + " 不大于零，结果无物理意义"
                              : "输入含负的" + named() + "，结果无物理意义");
    } else if (field.Use == TFieldUse::fuSize && value > kLargestPlausibleSize) {
      warnings.push_back("输入的" + named() + " = " + NumberToText(value, row.DecimalSeparator) +
                         " m 大于 " + NumberToText(kLargestPlausibleSize, row.DecimalSeparator) +
                         " m，远超塔机基础的尺寸，请核对单位");
    }
  }
  bool negative = false;
  for (const TDirectionRow& direction : row.Directions)
    negative = negative || direction.Q < 0 || (direction.QMin && *direction.QMin < 0);
  if (negative)
    warnings.emplace_back("计算所得地面压应力为负，结果无物理意义");
  return warnings;
}

// The case's input as today's codes read it: FH counts in every state where it is given, so
// under basic stability, where the design reads no FH, its text is read anyway; a blank FH is no
// horizontal load. None where the text is not a number.
std::optional<TFoundationInput> CodeCaseInput(const TCaseResult& calculation,
                                              std::string_view separator) {
  TFoundationInput input = *calculation.Input;
  if (LoadCaseInfo(calculation.LoadCase).UsesHorizontalLoad)
    return input;
  const std::string& text = calculation.Texts[fiHorizontalLoad];
  if (text.find_first_not_of(" \t") == std::string::npos) {
    input.HorizontalLoad = 0;
    return input;
  }
  const std::optional<Ext> value = ParseNumber(text, separator);
  if (!value)
    return std::nullopt;
  input.HorizontalLoad = StoreDouble(*value);
  return input;
}

std::string HorizontalLoadRefusal(const TCaseResult& calculation) {
  return "现行规范验算在各工况均计入水平载荷，" + std::string(Field(fiHorizontalLoad).Naming.Name) +
         " FH 不是数值：“" + calculation.Texts[fiHorizontalLoad] + "”";
}

}  // namespace

TCaseRow MakeCaseRow(TCaseResult result, TFoundationShape shape, std::string_view separator,
                     const std::optional<TCodeInput>& code) {
  TCaseRow row;
  row.Result = std::move(result);
  row.Shape = shape;
  row.DecimalSeparator = std::string(separator);
  row.ShownMessage = ShownMessage(row.Result);
  const TCaseResult& calculation = row.Result;

  if (const auto& values = calculation.Values) {
    const TDesignLoads& loads = values->Loads;
    row.Loads.reserve(2);
    row.Loads.push_back({"Fv", "Fv", "kN", kWholeCase, loads.VerticalLoad,
                         ForceText(loads.VerticalLoad, separator), siAnswer | siDerivation});
    row.Loads.push_back({"e", "e", "m", kWholeCase, loads.Eccentricity,
                         ReportLengthText(loads.Eccentricity, separator), kShownEverywhere});
  }
  if (row.Reported() && calculation.Values && calculation.Input) {
    const int count = static_cast<int>(FoundationType(shape).Directions().size());
    row.Directions.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      row.Directions.push_back(Direction(row, i));
      row.PastCentre = row.PastCentre || row.Directions.back().PastCentre;
    }
  }
  row.Warnings = Warnings(row);
  // The current codes check whatever input got past validation, also where the design finds the
  // data implausible or its own arithmetic faults: theirs are other equations.
  row.Code = code;
  if (code && calculation.Input && FoundationType(shape).HasSet(TCheckSet::csCode)) {
    try {
      std::optional<TFoundationInput> input = CodeCaseInput(calculation, separator);
      if (input)
        row.CodeResult = RunCodeChecks(*input, *code);
      else
        row.CodeFault = HorizontalLoadRefusal(calculation);
    } catch (const EArithmeticFault& fault) {
      row.CodeFault = ShownFaultText(fault.what());
    }
  }
  const std::vector<const TCheckEntry*>& entries = ChecksRunFor(shape, row.Code.has_value());
  row.Checks.reserve(entries.size());
  for (const TCheckEntry* entry : entries) {
    TCheckRow& check = row.Checks.emplace_back();
    check.Entry = entry;
    check.Values.reserve(entry->Results.size() * kMaxDirections);
    entry->Run(row, check);
    if (check.Passed)
      check.VerdictText = VerdictText(entry->Set, *check.Passed);
  }
  return row;
}

TCaseRow RunCaseRow(const TFieldTexts& texts, TFoundationShape shape, TLoadCase loadCase,
                    std::string_view separator, const std::optional<TCodeInput>& code,
                    const std::any& own) {
  return MakeCaseRow(RunCase(texts, shape, loadCase, separator, own), shape, separator, code);
}

}  // namespace cranebase
