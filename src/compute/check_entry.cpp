#include "compute/check_entry.h"

#include <array>
#include <stdexcept>

#include "core/arithmetic.h"
#include "core/number_text.h"
#include "core/report.h"

namespace cranebase {

namespace {

constexpr std::array<TCheckSetInfo, kCheckSetCount> kCheckSets = {{
    {TCheckSet::csDesign, "values", false, "通过", "未通过", false, "", "", false},
    {TCheckSet::csCode, "code", true, "满足", "不满足", true,
     "地基承载力及基础验算（GB 50007-2011、JGJ/T 187）", "", false},
    {TCheckSet::csPiles, "piles", true, "满足", "不满足", false,
     "桩基础验算（JGJ 94-2008、JGJ/T 187-2019）", "桩基础各项验算", true},
}};

}  // namespace

std::string ReportLengthText(double x, std::string_view separator) {
  try {
    return FormatLength(x, separator);
  } catch (const EArithmeticFault&) {
    return NumberToText(x, separator);
  }
}

const std::string& TCaseRow::ReadText(TFieldIndex field) const {
  if (!readTexts_) {
    TFieldTexts& texts = readTexts_.emplace();
    if (Result.Input) {
      for (const TFieldDescription& each : Fields()) {
        if (FieldIsRead(each.Field, Shape, Result.LoadCase))
          texts[each.Field] = NumberToText(*Result.Input.*each.Value, DecimalSeparator);
      }
    }
  }
  return (*readTexts_)[field];
}

bool TCaseRow::HasVerdicts() const {
  for (const TCheckRow& check : Checks) {
    if (check.Passed)
      return true;
  }
  return false;
}

const TCheckRow* TCaseRow::Check(std::string_view key) const {
  for (const TCheckRow& check : Checks) {
    if (check.Entry->Key == key)
      return &check;
  }
  return nullptr;
}

bool EveryTypeOfTheSet(const TFoundationType& /*type*/) {
  return true;
}

bool TCheckEntry::AppliesTo(TFoundationShape shape) const {
  const TFoundationType& type = FoundationType(shape);
  return type.HasSet(Set) && Applies(type);
}

bool TCheckEntry::RunsFor(TFoundationShape shape, bool codeInput) const {
  return AppliesTo(shape) && (codeInput || !CheckSetInfo(Set).NeedsCodeInput);
}

const TCheckSetInfo& CheckSetInfo(TCheckSet set) {
  return kCheckSets.at(static_cast<std::size_t>(set));
}

std::string VerdictText(TCheckSet set, bool passed) {
  const TCheckSetInfo& info = CheckSetInfo(set);
  return passed ? info.PassedText : info.FailedText;
}

void AddValue(const TCaseRow& row, TCheckRow& check, std::string_view key, int direction,
              std::optional<double> value, std::string text) {
  for (const TResultInfo& result : check.Entry->Results) {
    if (result.Key != key)
      continue;
    TShownValue shown;
    shown.Key = result.Key;
    if (direction != kWholeCase)
      shown.Key +=
          FoundationType(row.Shape).Directions()[static_cast<std::size_t>(direction)].KeySuffix;
    shown.Symbol = result.Symbol;
    shown.Unit = result.Unit;
    shown.Direction = direction;
    shown.Value = value;
    shown.Text = std::move(text);
    shown.ShownIn = result.ShownIn;
    check.Values.push_back(std::move(shown));
    return;
  }
  // A result the entry does not declare would be shown nowhere: a slip in the check's code, never
  // a matter of the input.
  throw std::logic_error("the check \"" + check.Entry->Key + "\" declares no result \"" +
                         std::string(key) + "\"");
}

void AddValue(const TCaseRow& row, TCheckRow& check, const TExpression& quantity, int direction) {
  AddValue(row, check, quantity.Key(), direction, quantity.Value(),
           quantity.ValueText(row.DecimalSeparator));
}

TDerivationStep CheckStep(TRichText text, const TComparison& comparison,
                          std::string_view separator) {
  TDerivationStep step;
  step.Text = std::move(text);
  step.Formula = comparison.Formula(separator);
  if (!comparison.Left().Symbolic())
    step.Numbers = comparison.Left().NumbersEquation(separator);
  step.Result = comparison.Result(separator);
  step.Passed = comparison.Holds();
  step.Utilisation = comparison.Utilisation();
  step.Expressions = {comparison.Left(), comparison.Right()};
  return step;
}

TDerivationStep QuantityStep(TRichText text, const TExpression& quantity,
                             std::string_view separator) {
  TDerivationStep step;
  step.Text = std::move(text);
  step.Formula = quantity.Equation(separator);
  step.Numbers = quantity.NumbersEquation(separator);
  step.Result = quantity.Result(separator);
  step.Expressions = {quantity};
  return step;
}

}  // namespace cranebase
