#include "sheet/content.h"

#include "core/number_text.h"

namespace cranebase::sheet {
namespace {

std::string Number(double value) {
  return NumberToText(value);
}

// The validated input of a case, where validation passed.
const TFoundationInput* InputOf(const TCaseResult& result) {
  return result.Input ? &*result.Input : nullptr;
}

// The input table. A value is the validated number as the report writes numbers; where
// validation stopped before a number was read, the field's text as typed, in quotation marks.
// `input` is a validated input, with FH read where some case read it; `basicOnly` says that the
// sheet's only case ignores FH. Where only basic stability got past validation, FH was never
// read, and its text is shown as typed.
std::vector<TInputRow> InputRows(const TFieldTexts& texts, TFoundationShape shape,
                                 const TFoundationInput* input, bool basicOnly) {
  std::vector<TInputRow> rows = {{"基础形式", "", ShapeCaption(shape), ""}};
  for (const TFieldDescription& field : Fields()) {
    if (!FieldBelongsToShape(field.Field, shape))
      continue;
    std::string value;
    if (field.Field == fiHorizontalLoad && basicOnly)
      value = "不计（基本稳定性）";
    else if (input != nullptr && FieldIsRead(field.Field, shape, input->LoadCase))
      value = Number(input->*field.Value);
    else
      value = "“" + texts[field.Field] + "”";
    const TFieldNaming& naming = FieldNaming(field.Field, shape);
    rows.push_back({naming.Name, naming.Symbol, value, field.Unit});
  }
  return rows;
}

const char* EdgeSymbol(const TFoundationInput& input, bool diagonal) {
  if (input.Shape == TFoundationShape::shpCircular)
    return "r";
  return diagonal ? "w" : "b/2";
}

TDirectionSection Direction(const TCaseResult& result, bool diagonal) {
  const TFoundationInput& input = *result.Input;
  TDirectionSection section;
  section.Geometry = DirectionGeometry(result, diagonal);
  const TDirectionGeometry& g = section.Geometry;
  if (input.Shape == TFoundationShape::shpSquare)
    section.Title = diagonal ? "45°方向（沿对角线）" : "0°方向（平行于边）";
  else if (input.Shape == TFoundationShape::shpCross)
    section.Title = "沿受荷臂方向";
  else
    section.Title = "沿弯矩方向";
  const std::string edge =
      std::string(EdgeSymbol(input, diagonal)) + " = " + Number(g.HalfLength) + " m";
  section.Branch =
      g.FullContact ? "全截面受压（c > " + edge + "）" : "部分脱开（c ≤ " + edge + "）";
  section.Values = "c = " + Number(g.C) + " m，q = " + Number(g.Q) + " kPa";
  if (!g.CIsPosition)
    section.Values += "（c = -1 为零应力线越过中心的标记）";
  if (g.FullContact)
    section.Values += "，远端 q_min = " + Number(g.QMin) + " kPa";
  return section;
}

TCaseSection CaseSection(const TCaseResult& result) {
  TCaseSection section;
  section.LoadCase = result.LoadCase;
  section.Heading = LoadCaseInfo(result.LoadCase).Caption;
  const bool basic = result.LoadCase == TLoadCase::lcBasicStability;
  section.Loads.push_back("荷载组合：" + CombinationText(result.LoadCase) +
                          (basic ? "（不计 FH）" : ""));
  section.Loads.push_back(basic ? "偏心距：e = |M / Fv|" : "偏心距：e = |(FH·h + M) / Fv|");
  if (result.Values) {
    section.Loads.push_back("Fv = " + Number(result.Values->Loads.VerticalLoad) +
                            " kN，e = " + Number(result.Values->Loads.Eccentricity) + " m");
  }
  section.ReportLines = result.Lines;
  if (result.Outcome != TCaseOutcome::ocReport) {
    section.WindowBox = result.Outcome == TCaseOutcome::ocFault ? "错误框" : "提示框";
    section.WindowText = ShownMessage(result);
    return section;
  }
  if (!result.Values || !result.Input)
    return section;
  const TCheckResult& values = *result.Values;
  section.Directions.push_back(Direction(result, false));
  if (values.HasDiagonal)
    section.Directions.push_back(Direction(result, true));
  bool overturned = false;
  for (const TDirectionSection& direction : section.Directions)
    overturned = overturned || direction.Geometry.C < 0;
  if (overturned)
    section.Notes.push_back(kOverturnStatement);
  for (const TDirectionSection& direction : section.Directions) {
    if (const auto& line = direction.Geometry.Equilibrium) {
      section.Notes.push_back(std::string(kEquilibriumHeading) + direction.Title +
                              " c = " + Number(line->C) + " m，q = " + Number(line->Q) + " kPa");
    }
  }
  return section;
}

}  // namespace

std::vector<THeaderField> HeaderFields(const TSheetHeader& header) {
  std::vector<THeaderField> fields;
  for (const auto& [label, value] :
       {std::pair<const char*, const std::string&>{"工程名称", header.Name},
        {"塔机型号", header.Crane},
        {"计算", header.Designer},
        {"校核", header.Checker},
        {"日期", header.Date}}) {
    if (!value.empty())
      fields.push_back({label, value});
  }
  return fields;
}

std::string CombinationText(TLoadCase loadCase) {
  switch (loadCase) {
    case TLoadCase::lcBasicStability:
      return "Fv = 1.6·F2 + F1 + Fg";
    case TLoadCase::lcDynamicStability:
      return "Fv = 1.35·F2 + F1 + Fg";
    default:
      return "Fv = F1 + Fg";
  }
}

TSheetContent SheetOfCase(const TFieldTexts& texts, TFoundationShape shape,
                          const TCaseResult& result, const TSheetHeader& header) {
  TSheetContent sheet;
  sheet.Header = HeaderFields(header);
  sheet.Inputs =
      InputRows(texts, shape, InputOf(result), result.LoadCase == TLoadCase::lcBasicStability);
  sheet.Cases.push_back(CaseSection(result));
  return sheet;
}

TSheetContent SheetOfAllCases(const TFieldTexts& texts, TFoundationShape shape,
                              const TAllCasesResult& result, const TSheetHeader& header) {
  TSheetContent sheet;
  sheet.Header = HeaderFields(header);
  // The sizes and loads are the same in every case; FH is read by every case but the first.
  const TFoundationInput* input = nullptr;
  for (const TCaseResult& item : result.Cases) {
    if (item.Input && (input == nullptr || item.LoadCase != TLoadCase::lcBasicStability))
      input = &*item.Input;
  }
  sheet.Inputs = InputRows(texts, shape, input, false);
  for (const TCaseResult& item : result.Cases) {
    sheet.Cases.push_back(CaseSection(item));
    TSummaryRow row;
    row.Case = LoadCaseInfo(item.LoadCase).Caption;
    const bool reported = item.Outcome == TCaseOutcome::ocReport && item.Values && item.Input;
    if (reported) {
      row.Outcome = "已计算";
      row.Stability = StabilityPassed(*item.Values) ? "通过" : "未通过";
      row.Pressure =
          PressurePassed(*item.Values, item.Input->AllowablePressure) ? "通过" : "未通过";
    } else {
      row.Outcome = std::string(item.Outcome == TCaseOutcome::ocFault ? "错误：" : "提示：") +
                    ShownMessage(item);
      row.Stability = "—";
      row.Pressure = "—";
    }
    sheet.Summary.push_back(row);
  }
  sheet.SummaryNotes = {GoverningStabilityText(result), GoverningPressureText(result),
                        OverallVerdictText(result.Verdict)};
  return sheet;
}

}  // namespace cranebase::sheet
