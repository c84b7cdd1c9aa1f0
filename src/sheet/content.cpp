#include "sheet/content.h"

#include <algorithm>

#include "core/number_text.h"
#include "core/shapes.h"

namespace cranebase::sheet {
namespace {

std::string Number(double value) {
  return NumberToText(value);
}

// Derived numbers as a hand calculation writes them: lengths to 1 mm, pressures to 0.01 kPa,
// forces to 0.01 kN, ratios to 0.001. The report lines keep their own forms.
std::string Length(double value) {
  return RoundedNumberText(value, 3);
}
std::string Pressure(double value) {
  return RoundedNumberText(value, 2);
}
std::string Force(double value) {
  return RoundedNumberText(value, 2);
}
std::string Ratio(double value) {
  return RoundedNumberText(value, 3);
}

// The validated input of a case, where validation passed.
const TFoundationInput* InputOf(const TCaseResult& result) {
  return result.Input ? &*result.Input : nullptr;
}

// A load of one case as the loads table shows it: see TLoadRow.
std::string LoadText(const TCaseResult& result, TFoundationShape shape, TFieldIndex field) {
  if (field == fiHorizontalLoad && result.LoadCase == TLoadCase::lcBasicStability)
    return "不计";
  if (result.Input && FieldIsRead(field, shape, result.LoadCase))
    return Number(*result.Input.*Field(field).Value);
  return "“" + result.Texts[field] + "”";
}

TLoadRow LoadRow(const TCaseResult& result, TFoundationShape shape) {
  TLoadRow row;
  row.Case = LoadCaseInfo(result.LoadCase).Caption;
  row.Moment = LoadText(result, shape, fiMoment);
  row.HorizontalLoad = LoadText(result, shape, fiHorizontalLoad);
  row.SelfWeight = LoadText(result, shape, fiSelfWeight);
  row.MaxLiftLoad = LoadText(result, shape, fiMaxLiftLoad);
  row.VerticalLoad = result.Values ? Force(result.Values->Loads.VerticalLoad) : "—";
  return row;
}

// The input table. A value is the validated number as the report writes numbers; where
// validation stopped before a number was read, the field's text as typed, in quotation marks.
// `input` is a validated input, with FH read where some case read it; `basicOnly` says that the
// sheet's only case ignores FH. Where only basic stability got past validation, FH was never
// read, and its text is shown as typed. Without `withLoads` the table holds the foundation alone:
// the loads of an all-cases sheet are each case's own, in the loads table.
std::vector<TInputRow> InputRows(const TFieldTexts& texts, TFoundationShape shape,
                                 const TFoundationInput* input, bool basicOnly, bool withLoads) {
  std::vector<TInputRow> rows = {{"基础形式", "", ShapeCaption(shape), ""}};
  for (const TFieldDescription& field : Fields()) {
    if (!FieldBelongsToShape(field.Field, shape) || (!withLoads && IsCaseLoadField(field.Field)))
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
      std::string(EdgeSymbol(input, diagonal)) + " = " + Length(g.HalfLength) + " m";
  section.Branch =
      g.FullContact ? "全截面受压（c > " + edge + "）" : "部分脱开（c ≤ " + edge + "）";
  section.Values = "c = " + Length(g.C) + " m，q = " + Pressure(g.Q) + " kPa";
  if (!g.CIsPosition)
    section.Values += "（c = -1 为零应力线越过中心的标记）";
  if (g.FullContact)
    section.Values += "，远端 q_min = " + Pressure(g.QMin) + " kPa";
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
    section.Loads.push_back("Fv = " + Force(result.Values->Loads.VerticalLoad) +
                            " kN，e = " + Length(result.Values->Loads.Eccentricity) + " m");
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
                              " c = " + Length(line->C) + " m，q = " + Pressure(line->Q) + " kPa");
    }
  }
  return section;
}

TSummaryRow SummaryRow(const TCaseResult& item, const TAllCasesResult& all) {
  TSummaryRow row;
  row.Case = LoadCaseInfo(item.LoadCase).Caption;
  std::vector<std::string> marks;
  if (all.GoverningStability == item.LoadCase)
    marks.emplace_back(kStabilityMark);
  if (all.GoverningPressure == item.LoadCase)
    marks.emplace_back(kPressureMark);
  for (const std::string& mark : marks)
    row.Governing += (row.Governing.empty() ? "" : "、") + mark;
  if (item.Outcome != TCaseOutcome::ocReport || !item.Values || !item.Input) {
    row.Outcome = std::string(item.Outcome == TCaseOutcome::ocFault ? "错误：" : "提示：") +
                  ShownMessage(item);
    return row;
  }
  const TCheckResult& values = *item.Values;
  const TFoundationInput& input = *item.Input;
  row.E = Length(values.Loads.Eccentricity);
  // The cross reports c = −1 as a mark for a line past the centre, not as a position.
  const bool mark = input.Shape == TFoundationShape::shpCross && values.C < 0;
  row.C = mark ? kPastCentre : Length(values.C);
  row.Q = Pressure(values.Q);
  double peak = values.Q;
  if (values.HasDiagonal) {
    row.C45 = Length(values.C45);
    row.Q45 = Pressure(values.Q45);
    peak = std::max(peak, values.Q45);
  }
  row.Ratio = input.AllowablePressure > 0 ? Ratio(peak / input.AllowablePressure) : "—";
  row.Stability = VerdictText(StabilityPassed(values));
  row.Pressure = VerdictText(PressurePassed(values, input.AllowablePressure));
  return row;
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
  sheet.Inputs = InputRows(texts, shape, InputOf(result),
                           result.LoadCase == TLoadCase::lcBasicStability, true);
  sheet.Cases.push_back(CaseSection(result));
  return sheet;
}

TSheetContent SheetOfAllCases(const TFieldTexts& texts, TFoundationShape shape,
                              const TAllCasesResult& result, const TSheetHeader& header) {
  TSheetContent sheet;
  sheet.Header = HeaderFields(header);
  // The foundation is the same in every case; its loads are each case's own.
  const TFoundationInput* input = nullptr;
  for (const TCaseResult& item : result.Cases) {
    if (item.Input && input == nullptr)
      input = &*item.Input;
  }
  sheet.Inputs = InputRows(texts, shape, input, false, false);
  sheet.Square = shape == TFoundationShape::shpSquare;
  for (const TCaseResult& item : result.Cases) {
    sheet.Loads.push_back(LoadRow(item, shape));
    sheet.Cases.push_back(CaseSection(item));
    sheet.Summary.push_back(SummaryRow(item, result));
  }
  sheet.SummaryNotes = {kGoverningLegend, GoverningStabilityText(result),
                        GoverningPressureText(result), OverallVerdictText(result.Verdict)};
  return sheet;
}

}  // namespace cranebase::sheet
