#include "content/sheet_content.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "checks/foundation_type.h"
#include "compute/case_table.h"
#include "compute/check_list.h"
#include "compute/code_input.h"
#include "content/drawings.h"
#include "core/markup.h"
#include "core/number_text.h"

namespace cranebase::sheet {
namespace {

// The numbers of one case's first read input; the foundation is the same in every case.
const TCaseRow* FirstValidated(const std::vector<TCaseRow>& rows) {
  for (const TCaseRow& row : rows) {
    if (row.Result.Input)
      return &row;
  }
  return nullptr;
}

// The first case that a type's own calculation ran to its end: its input is the foundation's.
const TCaseRow* FirstChecked(const std::vector<TCaseRow>& rows) {
  for (const TCaseRow& row : rows) {
    if (row.Result.Own.has_value())
      return &row;
  }
  return nullptr;
}

std::string Quoted(const std::string& text) {
  return "“" + text + "”";
}

TSheetBlock Paragraph(std::string text, int indent = 0) {
  TSheetBlock block;
  block.Kind = TBlockKind::bkParagraph;
  block.Texts = {std::move(text)};
  block.Indent = indent;
  return block;
}

TSheetBlock Heading(TBlockKind kind, std::string text) {
  TSheetBlock block;
  block.Kind = kind;
  block.Texts = {std::move(text)};
  block.KeepWithNext = true;
  return block;
}

// The input table. A value is the validated number as the report writes numbers; where
// validation stopped before a number was read, the field's text as typed, in quotation marks.
// `row` is a validated case, with FH read where it read it; `basicOnly` says that the sheet's only
// case ignores FH. Without `withLoads` the table holds the foundation alone: the loads of an
// all-cases sheet are each case's own, in the loads table.
std::vector<TInputTable> OwnInputTables(const TCaseRow* row) {
  const TOwnInputInfo* own = row != nullptr ? FoundationType(row->Shape).OwnInput : nullptr;
  if (own == nullptr || !row->Result.Own.has_value())
    return {};
  return own->InputTables(row->Result.Own, row->DecimalSeparator);
}

// The tables of a type's own input after the first, which joins the input table: each under its
// title.
void AddOwnInputTables(std::vector<TSheetBlock>& blocks, const TCaseRow* row) {
  const std::vector<TInputTable> tables = OwnInputTables(row);
  for (std::size_t i = 1; i < tables.size(); ++i) {
    TSheetBlock title = Paragraph(tables[i].Title);
    title.KeepWithNext = true;
    blocks.push_back(std::move(title));
    TSheetBlock table;
    table.Kind = TBlockKind::bkTable;
    table.Role = "own-inputs";
    table.Head = tables[i].Head;
    table.Rows = tables[i].Rows;
    blocks.push_back(std::move(table));
  }
}

TSheetBlock InputTable(const TFieldTexts& texts, TFoundationShape shape, const TCaseRow* row,
                       bool basicOnly, bool withLoads, const TCaseRow* checked) {
  TSheetBlock table;
  table.Kind = TBlockKind::bkTable;
  table.Role = "inputs";
  table.Head = {"项目", "符号", "数值", "单位"};
  table.Rows.push_back({"基础形式", "", ShapeCaption(shape), ""});
  for (const TFieldDescription& field : Fields()) {
    if (!FieldBelongsToShape(field.Field, shape) || (!withLoads && IsCaseLoadField(field.Field)))
      continue;
    std::string value;
    if (field.Field == fiHorizontalLoad && basicOnly)
      value = "不计（基本稳定性）";
    else if (row != nullptr && !row->ReadText(field.Field).empty())
      value = row->ReadText(field.Field);
    else
      value = Quoted(texts[field.Field]);
    const TFieldNaming& naming = FieldNaming(field.Field, shape);
    table.Rows.push_back({naming.Name, naming.Symbol, value, field.Unit});
  }
  // A type's own input, as a case ran on it.
  const std::vector<TInputTable> own = OwnInputTables(checked);
  if (!own.empty())
    table.Rows.insert(table.Rows.end(), own.front().Rows.begin(), own.front().Rows.end());
  return table;
}

// A load of one case as the loads table shows it: the validated number; where validation
// stopped before the field was read, its text as typed in quotation marks; FH under basic
// stability is not counted.
std::string LoadText(const TCaseRow& row, TFieldIndex field) {
  if (!FieldIsRead(field, row.Shape, row.Result.LoadCase))
    return "不计";
  if (!row.ReadText(field).empty())
    return row.ReadText(field);
  return Quoted(row.Result.Texts[field]);
}

// Whether the type is checked by the design's method, whose combination Fv the sheet shows; a
// type of its own takes the maker's loads of each state as they are.
bool DesignChecks(TFoundationShape shape) {
  return FoundationType(shape).HasSet(TCheckSet::csDesign);
}

TSheetBlock LoadsTable(const TAllCasesResult& all) {
  const bool design = DesignChecks(all.Shape);
  TSheetBlock table;
  table.Kind = TBlockKind::bkTable;
  table.Role = "loads";
  table.Head = {"工况"};
  if (!design)
    table.Head.emplace_back("塔机状态");
  for (const TFieldIndex field : kCaseLoadFields) {
    const TFieldDescription& description = Field(field);
    table.Head.push_back(std::string(description.Naming.Symbol) + " (" + description.Unit + ")");
  }
  if (design)
    table.Head.emplace_back("Fv (kN)");
  for (const TCaseRow& row : all.Cases) {
    std::vector<std::string> cells = {LoadCaseInfo(row.Result.LoadCase).Caption};
    if (!design)
      cells.emplace_back(CraneStateCaption(CraneStateOf(row.Result.LoadCase)));
    for (const TFieldIndex field : kCaseLoadFields)
      cells.push_back(LoadText(row, field));
    if (design) {
      const TShownValue* fv = LoadValue(row, "Fv");
      cells.push_back(fv != nullptr ? fv->Text : "—");
    }
    table.Rows.push_back(std::move(cells));
  }
  return table;
}

// "c = 2.5 m", or "c<0" as the report writes a line that does not cover the centre.
std::string OffsetStatement(const std::string& symbol, const std::string& text) {
  if (!text.empty() && text.front() == '<')
    return symbol + text;
  return symbol + " = " + text + " m";
}

TDirectionSection Direction(const TCaseRow& row, const TDirectionRow& direction) {
  TDirectionSection section;
  section.Title =
      FoundationType(row.Shape).Directions()[static_cast<std::size_t>(direction.Index)].SheetTitle;
  section.Geometry = DirectionGeometry(row, direction);
  const std::string edge = direction.EdgeSymbol + " = " + direction.EdgeText + " m";
  section.Branch =
      direction.FullContact ? "全截面受压（c > " + edge + "）" : "部分脱开（c ≤ " + edge + "）";
  section.Values = OffsetStatement("c", direction.CText) + "，q = " + direction.QText + " kPa";
  if (direction.QMin)
    section.Values += "，远端 q_min = " + direction.QMinText + " kPa";
  return section;
}

// The derivation steps of a check, as paragraphs: a statement alone, or the formula, the numbers
// in it and the result with its verdict.
void AddDerivation(std::vector<TSheetBlock>& blocks, const TCaseRow& row, const TCheckRow& check,
                   const std::string& passedText, const std::string& failedText, bool markup) {
  // The code sheet sets the symbols' subscripts; the design's sheet reads as it always did.
  const auto text = [markup](const TRichText& rich) {
    return markup ? Markup(rich) : rich.Plain();
  };
  for (const TDerivationStep& step : DerivationOf(row, check)) {
    const std::size_t first = blocks.size();
    if (!step.Text.Empty())
      blocks.push_back(Paragraph(text(step.Text), 1));
    if (!step.Formula.Empty())
      blocks.push_back(Paragraph(text(step.Formula), 2));
    if (!step.Numbers.Empty())
      blocks.push_back(Paragraph(text(step.Numbers), 2));
    if (!step.Result.Empty() || step.Passed) {
      std::string result = text(step.Result);
      if (step.Passed)
        result += (result.empty() ? "" : "，") + (*step.Passed ? passedText : failedText);
      blocks.push_back(Paragraph(result, 2));
    }
    // A step is read on one page: the statement that names the check with its formula, the
    // numbers and the result they give.
    for (std::size_t i = first; i + 1 < blocks.size(); ++i)
      blocks[i].KeepWithNext = true;
  }
}

// Which part of a case the sheet writes where.
enum class TCasePart {
  cpWhole,   // the design's sheet: the design's derivation, then every other set under its title
  cpDesign,  // the code sheet's appendix: the GB/T 13752-92 derivation alone
  cpCodes,   // the code sheet's part of a state: the sets beside the design's, with subscripts
};

// The heading of a case on the code sheet: the crane's state whose loads JGJ/T 187-2019 designs
// the base for, with the GB/T 13752-92 case in brackets, "工作状态（基本稳定性）".
std::string StateHeading(TLoadCase loadCase) {
  return std::string(CraneStateCaption(CraneStateOf(loadCase))) + "（" +
         LoadCaseInfo(loadCase).Caption + "）";
}

// A case's derivation: its loads, each direction's branch with c and q, the report (or what the
// window showed instead), the notes, the checks' own steps and the drawings.
void AddCase(TSheetContent& sheet, const TCaseRow& row, int number,
             TCasePart part = TCasePart::cpWhole) {
  const TLoadCase loadCase = row.Result.LoadCase;
  const bool design = DesignChecks(row.Shape);
  const bool markup = part == TCasePart::cpCodes;
  TCaseSection section;
  section.LoadCase = loadCase;
  section.Heading = markup ? StateHeading(loadCase) : std::string(LoadCaseInfo(loadCase).Caption);
  // A type checked per state heads each case with the crane's state, whose loads it takes.
  if (!design)
    section.Heading += std::string("（") + CraneStateCaption(CraneStateOf(loadCase)) + "）";
  std::vector<TSheetBlock>& blocks = sheet.Blocks;
  blocks.push_back(
      Heading(TBlockKind::bkSubheading, std::to_string(number) + "、" + section.Heading));
  const auto derivation = [&](TCheckSet set) {
    const TCheckSetInfo& info = CheckSetInfo(set);
    for (const TCheckRow& check : row.Checks) {
      if (check.Entry->Set != set)
        continue;
      AddDerivation(blocks, row, check, info.PassedText, info.FailedText, markup);
      if (check.Entry->Figures == nullptr)
        continue;
      for (drawing::TDrawingDescription& figure : check.Entry->Figures(row)) {
        TSheetBlock block;
        block.Kind = TBlockKind::bkFigure;
        block.Case = sheet.Cases.size();
        block.Figure = section.Figures.size();
        section.Figures.push_back(std::move(figure));
        blocks.push_back(std::move(block));
      }
    }
  };
  if (part != TCasePart::cpCodes) {
    const bool basic = !LoadCaseInfo(loadCase).UsesHorizontalLoad;
    if (design) {
      blocks.push_back(Paragraph(std::string("荷载组合：") + LoadCaseInfo(loadCase).Combination +
                                     (basic ? "（不计 FH）" : ""),
                                 1));
      blocks.push_back(
          Paragraph(basic ? "偏心距：e = |M / Fv|" : "偏心距：e = |(FH·h + M) / Fv|", 1));
    }
    if (const TShownValue* fv = LoadValue(row, "Fv")) {
      blocks.push_back(
          Paragraph("Fv = " + fv->Text + " kN，e = " + LoadValue(row, "e")->Text + " m", 1));
    }
    for (const TDirectionRow& direction : row.Directions) {
      section.Directions.push_back(Direction(row, direction));
      blocks.push_back(
          Paragraph(section.Directions.back().Title + "：" + section.Directions.back().Branch, 1));
      blocks.push_back(Paragraph(section.Directions.back().Values, 2));
    }
  }
  if (!row.Completed() && part != TCasePart::cpCodes) {
    const bool fault = row.Result.Outcome == TCaseOutcome::ocFault;
    blocks.push_back(Paragraph(std::string(design ? "计算未出报告，程序" : "未能计算，程序") +
                                   (fault ? "错误框" : "提示框") + "显示：",
                               1));
    blocks.back().KeepWithNext = true;
    blocks.push_back(Paragraph(row.ShownMessage, 2));
  }
  if (part != TCasePart::cpCodes) {
    // The engineering reason beside the window's message, and what makes the numbers meaningless.
    for (const std::string& note : CaseNotes(row, TCheckSet::csDesign))
      blocks.push_back(Paragraph("注意：" + note, 1));
    if (!row.Result.Lines.empty()) {
      TSheetBlock introduction = Paragraph(kReportHeading, 1);
      introduction.KeepWithNext = true;
      blocks.push_back(std::move(introduction));
      TSheetBlock report;
      report.Kind = TBlockKind::bkReport;
      report.Texts = row.Result.Lines;
      blocks.push_back(std::move(report));
    }
    if (row.PastCentre)
      blocks.push_back(Paragraph(kOverturnStatement, 1));
    for (const TDirectionSection& direction : section.Directions) {
      if (direction.Geometry.Equilibrium) {
        blocks.push_back(Paragraph(std::string(kEquilibriumHeading) + direction.Title + " " +
                                       OffsetStatement("c", direction.Geometry.EquilibriumCText) +
                                       "，q = " + direction.Geometry.EquilibriumQText + " kPa",
                                   1));
      }
    }
    derivation(TCheckSet::csDesign);
    if (!section.Directions.empty()) {
      TSheetBlock drawings;
      drawings.Kind = TBlockKind::bkDrawings;
      drawings.Case = sheet.Cases.size();
      blocks.push_back(std::move(drawings));
    }
  }
  if (part == TCasePart::cpCodes && !row.Completed()) {
    // The state's case gave no report, so the ground under it was not checked.
    blocks.push_back(Paragraph(std::string("本状态未能计算，程序显示：") + row.ShownMessage, 1));
  }
  // The other sets of checks, each under its own title: formula, numbers, result and verdict.
  for (const TCheckSet set : CheckSetsOf(row.Shape, row.Code.has_value())) {
    if (part == TCasePart::cpDesign)
      break;
    if (set == TCheckSet::csDesign || !SetJudged(row, set)) {
      if (set != TCheckSet::csDesign && !row.CodeFault.empty()) {
        blocks.push_back(Paragraph(std::string(CheckSetInfo(set).Title) + "：", 1));
        blocks.back().KeepWithNext = true;
        blocks.push_back(Paragraph("计算中止：" + row.CodeFault, 2));
      }
      continue;
    }
    TSheetBlock title = Paragraph(std::string(CheckSetInfo(set).Title) + "：", 1);
    title.KeepWithNext = true;
    blocks.push_back(std::move(title));
    derivation(set);
    for (const TCheckRow& check : row.Checks) {
      if (check.Entry->Set == set && !check.Reason.empty() && check.Passed == false)
        blocks.push_back(Paragraph("不满足的原因：" + check.Reason, 2));
    }
    if (set == TCheckSet::csCode && (section.Punching = PunchingGeometry(row))) {
      TSheetBlock drawing;
      drawing.Kind = TBlockKind::bkPunching;
      drawing.Case = sheet.Cases.size();
      blocks.push_back(std::move(drawing));
    }
    blocks.push_back(Paragraph("结论：" + SetVerdictText(row, set), 1));
  }
  sheet.Cases.push_back(std::move(section));
}

// One set's summary of the checked cases: for the design's e and each check's values as the rows
// show them, the verdicts, and the marks of the governing cases; the reasons under the table.
void AddSetSummary(TSheetContent& sheet, const TAllCasesResult& all, TCheckSet set) {
  const TCaseTable summary = MakeCaseTable(all, set, TTableLayout::tlSheet);
  TSheetBlock table;
  table.Kind = TBlockKind::bkTable;
  const TCheckSetInfo& info = CheckSetInfo(set);
  table.Role = set == TCheckSet::csDesign ? std::string("summary")
               : set == TCheckSet::csCode ? std::string("code-summary")
                                          : std::string(info.AnswerKey) + "-summary";
  for (const TTableColumn& column : summary.Columns)
    table.Head.push_back(column.Head);
  std::vector<std::string> notes;
  for (const TTableRow& row : summary.Rows) {
    std::vector<std::string> cells;
    for (const TTableCell& cell : row.Cells)
      cells.push_back(cell.Text);
    for (const std::string& note : row.Notes)
      notes.push_back("注：" + cells.front() + "，" + note + "。");
    table.Rows.push_back(std::move(cells));
  }
  if (!summary.Title.empty()) {
    TSheetBlock title = Paragraph(summary.Title);
    title.KeepWithNext = true;
    sheet.Blocks.push_back(std::move(title));
  }
  sheet.Blocks.push_back(std::move(table));
  for (std::string& note : notes)
    sheet.Blocks.push_back(Paragraph(std::move(note)));
  if (!summary.Legend.empty())
    sheet.Blocks.push_back(Paragraph(summary.Legend));
  for (const std::string& line : summary.GoverningLines)
    sheet.Blocks.push_back(Paragraph(line));
}

void AddSummary(TSheetContent& sheet, const TAllCasesResult& all) {
  sheet.Blocks.push_back(Heading(TBlockKind::bkHeading, "三、各工况汇总"));
  for (const TCheckSet set : CheckSetsOf(all.Shape, all.CodeInput))
    AddSetSummary(sheet, all, set);
  sheet.Blocks.push_back(Paragraph(OverallVerdictText(all)));
}

// --- The sheet of today's codes -----------------------------------------------------------

// Whether the sheet of the cases is the code sheet: a type designed by GB/T 13752-92 whose cases
// the current codes checked too. The codes then decide the base, and the 1992 check stands in an
// appendix; a type checked by a method of its own keeps its sheet.
bool IsCodeSheet(TFoundationShape shape, bool codeInput) {
  const TFoundationType& type = FoundationType(shape);
  return codeInput && type.HasSet(TCheckSet::csDesign) && type.HasSet(TCheckSet::csCode);
}

// Whether a step of the current codes' checks applies GB 55001-2021 (its partial factors chosen
// for the basic combination): the basis then lists it.
bool AppliesGb55001(const std::vector<const TCaseRow*>& rows) {
  for (const TCaseRow* row : rows) {
    for (const TCheckRow& check : row->Checks) {
      if (check.Entry->Set == TCheckSet::csDesign)
        continue;
      for (const TDerivationStep& step : DerivationOf(*row, check)) {
        for (const TRichText* text : {&step.Text, &step.Formula, &step.Result}) {
          if (text->Plain().find("GB 55001") != std::string::npos)
            return true;
        }
      }
    }
  }
  return false;
}

// 编制依据: the codes the sheet is checked by, as a checker finds them listed first.
void AddBasis(TSheetContent& sheet, const std::vector<const TCaseRow*>& rows) {
  sheet.Blocks.push_back(Heading(TBlockKind::bkHeading, "一、编制依据"));
  std::vector<std::string> codes = {
      "《建筑地基基础设计规范》GB 50007-2011",
      "《混凝土结构设计规范》GB 50010-2010（2015年版）",
      "《塔式起重机混凝土基础工程技术标准》JGJ/T 187-2019",
      "《塔式起重机设计规范》GB/T 13752-92",
  };
  if (AppliesGb55001(rows))
    codes.emplace_back("《工程结构通用规范》GB 55001-2021");
  for (std::size_t i = 0; i < codes.size(); ++i)
    sheet.Blocks.push_back(Paragraph(std::to_string(i + 1) + "．" + codes[i], 1));
}

// A value of the current codes' input as the checks took it: a number as typed, a grade by its
// key; none for a key whose value another row shows (the soil class by its ηb and ηd).
std::optional<std::string> CodeValueText(const TCodeInput& input, TCodeKey key,
                                         std::string_view separator) {
  const auto number = [separator](double value) { return NumberToText(Ext(value), separator); };
  switch (key) {
    case ckFak:
      return number(input.Fak);
    case ckSoil:
      return std::nullopt;
    case ckEtaB:
      return number(input.EtaB);
    case ckEtaD:
      return number(input.EtaD);
    case ckGamma:
      return number(input.Gamma);
    case ckGammaM:
      return number(input.GammaM);
    case ckDepth:
      return number(input.Depth);
    case ckConcrete:
      return std::string(input.Concrete.Key);
    case ckSteel:
      return std::string(input.Steel.Key);
    case ckMast:
      // Without the mast's side the structural checks are not made; the sheet says so there.
      return input.Mast ? number(*input.Mast) : std::string("未给出");
    case ckBarDistance:
      return number(input.BarDistance);
    case ckDivisor:
      return number(input.EccentricityDivisor);
    case ckBasicFactor:
      return number(input.BasicFactor);
    case ckGammaC:
      return number(input.Structural.ConcreteGamma);
    case ckWater:
      // No water table given: no uplift on the base is taken.
      return input.Structural.WaterDepth ? number(*input.Structural.WaterDepth)
                                         : std::string("未给出（不计浮力）");
    case ckCombination:
      return std::string(input.Structural.Combination == TCombinationRule::crGb55001
                             ? "GB 55001-2021（γG = 1.3，γQ = 1.5）"
                             : "GB 50007-2011 3.0.6（乘以分项系数）");
    case ckCover:
      // Read in mm and kept in m: written back in mm to the thousandth, as typed.
      return number(std::round(input.Structural.Cover * 1e6) / 1e3);
    case ckOverturning:
      return number(input.Structural.OverturningLimit);
    case ckFriction:
      return number(input.Structural.Friction);
    case ckWeakDepth:
      if (!input.Structural.WeakLayer)
        return std::nullopt;
      return number(input.Structural.WeakLayer->Z);
    case ckWeakFak:
      if (!input.Structural.WeakLayer)
        return std::nullopt;
      return number(input.Structural.WeakLayer->Fak);
    case ckModulusRatio:
      if (!input.Structural.WeakLayer)
        return std::nullopt;
      return number(input.Structural.WeakLayer->Es1 / input.Structural.WeakLayer->Es2);
  }
  return std::nullopt;
}

// The current codes' input: soil, materials, the mast, the bars' place, the factors.
TSheetBlock CodeInputTable(const TCaseRow& row) {
  TSheetBlock table;
  table.Kind = TBlockKind::bkTable;
  table.Role = "code-inputs";
  table.Head = {"项目", "符号", "数值", "单位"};
  for (const TCodeKeyInfo& info : CodeKeys()) {
    const std::optional<std::string> value =
        CodeValueText(*row.Code, info.Key, row.DecimalSeparator);
    if (value)
      table.Rows.push_back({info.Chinese, info.Symbol, *value, info.Unit});
  }
  return table;
}

// The loads of each state as the crane's maker gives them: the code sheet takes every load given,
// whatever the 1992 combination leaves out.
TSheetBlock StateLoadsTable(const std::vector<const TCaseRow*>& rows) {
  TSheetBlock table;
  table.Kind = TBlockKind::bkTable;
  table.Role = "state-loads";
  table.Head = {"状态（工况）"};
  for (const TFieldIndex field : kCaseLoadFields) {
    const TFieldDescription& description = Field(field);
    table.Head.push_back(std::string(description.Naming.Symbol) + " (" + description.Unit + ")");
  }
  for (const TCaseRow* row : rows) {
    std::vector<std::string> cells = {StateHeading(row->Result.LoadCase)};
    for (const TFieldIndex field : kCaseLoadFields) {
      const std::string& read = row->ReadText(field);
      cells.push_back(!read.empty() ? read : row->Result.Texts[field]);
    }
    table.Rows.push_back(std::move(cells));
  }
  return table;
}

// 基本参数: the base and the crane's loads per state, then the codes' input.
void AddBasicData(TSheetContent& sheet, const TFieldTexts& texts, TFoundationShape shape,
                  const std::vector<const TCaseRow*>& rows, const TCaseRow* validated) {
  sheet.Blocks.push_back(Heading(TBlockKind::bkHeading, "二、基本参数"));
  TSheetBlock base = Paragraph("基础及塔机：");
  base.KeepWithNext = true;
  sheet.Blocks.push_back(std::move(base));
  sheet.Blocks.push_back(InputTable(texts, shape, validated, false, false, nullptr));
  TSheetBlock loads = Paragraph("各状态荷载（塔机制造商给出的标准值）：");
  loads.KeepWithNext = true;
  sheet.Blocks.push_back(std::move(loads));
  sheet.Blocks.push_back(StateLoadsTable(rows));
  for (const TCaseRow* row : rows) {
    if (!row->Code)
      continue;
    TSheetBlock title = Paragraph("地基、材料及计算参数：");
    title.KeepWithNext = true;
    sheet.Blocks.push_back(std::move(title));
    sheet.Blocks.push_back(CodeInputTable(*row));
    break;
  }
}

// The ratio a step checks: demand over resistance, as the comparison's sides read
// ("p_{kmax}/1.2f_{a}"), the sides turned where the resistance stands on the left (As ≥ As,min).
// CheckStep puts the comparison's sides first among the step's expressions.
std::string RatioLabel(const TDerivationStep& step, double utilisation) {
  const TExpression& left = step.Expressions[0];
  const TExpression& right = step.Expressions[1];
  const std::string leftLabel = Markup(left.Label());
  const std::string rightLabel = Markup(right.Label());
  const double quotient = right.Value() != 0 ? left.Value() / right.Value() : 0;
  const bool demandLeft = std::abs(quotient - utilisation) <= 1e-9 * std::max(1.0, utilisation);
  // A divisor that is itself a quotient, a product or a sum is bracketed: "e_{k}/(b/4)".
  const auto divisor = [](const std::string& label) {
    for (const std::string_view operation : {"/", "+", " ", "·", "−"}) {
      if (label.find(operation) != std::string::npos)
        return "(" + label + ")";
    }
    return label;
  };
  return demandLeft ? leftLabel + "/" + divisor(rightLabel) : rightLabel + "/" + divisor(leftLabel);
}

// The case that governs one check of the codes: the greatest utilisation of its steps over the
// states, with the step that gives it.
struct TGoverningRatio {
  const TCaseRow* Row = nullptr;
  double Utilisation = 0;
  std::string Label;
};

std::optional<TGoverningRatio> GoverningRatio(const std::vector<const TCaseRow*>& rows,
                                              const TCheckEntry& entry) {
  std::optional<TGoverningRatio> governing;
  for (const TCaseRow* row : rows) {
    for (const TCheckRow& check : row->Checks) {
      if (check.Entry != &entry)
        continue;
      for (const TDerivationStep& step : DerivationOf(*row, check)) {
        if (!step.Utilisation || step.Expressions.size() < 2)
          continue;
        if (!governing || *step.Utilisation > governing->Utilisation)
          governing = TGoverningRatio{row, *step.Utilisation, RatioLabel(step, *step.Utilisation)};
      }
    }
  }
  return governing;
}

// 结论: for each check of the codes its governing state with the utilisation, its verdict over
// the states, then the summary of the states and the overall verdict.
void AddConclusion(TSheetContent& sheet, const std::vector<const TCaseRow*>& rows,
                   const TAllCasesResult* all, const std::string& number) {
  sheet.Blocks.push_back(Heading(TBlockKind::bkHeading, number + "、结论"));
  if (rows.empty())
    return;
  const TFoundationShape shape = rows.front()->Shape;
  const std::string& separator = rows.front()->DecimalSeparator;
  for (const TCheckEntry& entry : CheckList()) {
    if (entry.Set == TCheckSet::csDesign || !entry.RunsFor(shape, true) || entry.NoVerdict)
      continue;
    bool judged = false;
    bool passed = true;
    for (const TCaseRow* row : rows) {
      if (const TCheckRow* check = row->Check(entry.Key); check != nullptr && check->Passed) {
        judged = true;
        passed = passed && *check->Passed;
      }
    }
    if (!judged)
      continue;
    std::string line = entry.Name + "：";
    if (const std::optional<TGoverningRatio> governing = GoverningRatio(rows, entry)) {
      line += governing->Label + " = " +
              QuantityText(governing->Utilisation, TQuantityKind::qkRatio, separator) + "，" +
              StateHeading(governing->Row->Result.LoadCase) + "，";
    }
    line += VerdictText(entry.Set, passed);
    sheet.Blocks.push_back(Paragraph(line, 1));
  }
  if (all != nullptr) {
    for (const TCheckSet set : CheckSetsOf(all->Shape, all->CodeInput)) {
      if (set != TCheckSet::csDesign)
        AddSetSummary(sheet, *all, set);
    }
    sheet.Blocks.push_back(Paragraph(OverallVerdictText(*all)));
  } else {
    for (const TCheckSet set : CheckSetsOf(shape, true)) {
      if (set != TCheckSet::csDesign && SetJudged(*rows.front(), set))
        sheet.Blocks.push_back(Paragraph(std::string("总结论：") + CheckSetInfo(set).Title +
                                         SetVerdictText(*rows.front(), set) +
                                         "；按 GB/T 13752-92 的稳定性校核见附"));
    }
  }
}

// 未包含的验算: what this sheet does not check, each with what the engineer must supply, so that
// the checker sees the gap rather than assumes it closed.
void AddOmitted(TSheetContent& sheet, const std::vector<const TCaseRow*>& rows) {
  TSheetBlock head = Paragraph("未包含的验算（须另行补充）：");
  head.KeepWithNext = true;
  sheet.Blocks.push_back(std::move(head));
  std::vector<std::string> items = {
      "地基变形（沉降及倾斜，GB 50007-2011 5.3）：需勘察报告给出的各土层压缩模量，"
      "及塔机说明书对基础倾斜的限值",
      "塔身预埋节或预埋螺栓下混凝土的局部受压及锚固（GB 50010-2010 6.6、JGJ/T 187-2019）："
      "需塔机制造商给出的预埋件尺寸及其反力",
      "基础位于边坡或基坑边时的地基稳定性（GB 50007-2011 5.4）：需场地剖面及土的抗剪强度指标",
  };
  const bool weakLayer = std::any_of(rows.begin(), rows.end(), [](const TCaseRow* row) {
    return row->Code && row->Code->Structural.WeakLayer;
  });
  if (!weakLayer) {
    items.emplace_back(
        "软弱下卧层（GB 50007-2011 5.2.7）：未给出下卧层参数；勘察报告显示基底以下存在软弱下卧层"
        "时，需给出其顶面至基底距离 z、承载力特征值 fak,z 及压缩模量比 Es1/Es2");
  }
  const bool mast = std::any_of(rows.begin(), rows.end(),
                                [](const TCaseRow* row) { return row->Code && row->Code->Mast; });
  if (!mast) {
    items.emplace_back("基础受冲切、受剪及配筋：未给出塔身截面边长 at，需按塔机说明书给出");
  }
  for (std::size_t i = 0; i < items.size(); ++i)
    sheet.Blocks.push_back(Paragraph(std::to_string(i + 1) + "．" + items[i], 1));
}

// 附：按 GB/T 13752-92 的稳定性校核: each case's report lines and drawings as the design's sheet
// shows them, with their summary.
void AddAppendix(TSheetContent& sheet, const std::vector<const TCaseRow*>& rows,
                 const TAllCasesResult* all) {
  sheet.Blocks.push_back(Heading(TBlockKind::bkHeading, "附：按 GB/T 13752-92 的稳定性校核"));
  if (all != nullptr) {
    sheet.Blocks.push_back(Paragraph("各工况荷载（Fv 按各工况的荷载组合算得）："));
    sheet.Blocks.back().KeepWithNext = true;
    sheet.Blocks.push_back(LoadsTable(*all));
  }
  int number = 1;
  for (const TCaseRow* row : rows)
    AddCase(sheet, *row, number++, TCasePart::cpDesign);
  if (all != nullptr)
    AddSetSummary(sheet, *all, TCheckSet::csDesign);
}

// 基础平面及剖面图: the base with the mats that suffice for every state, the mast, h, h0 and the
// cover, as a checker compares the sheet with the construction drawings.
void AddBaseDrawing(TSheetContent& sheet, const std::vector<const TCaseRow*>& rows) {
  const std::optional<TBaseGeometry> geometry = BaseGeometry(rows);
  if (!geometry)
    return;
  sheet.Blocks.push_back(Heading(TBlockKind::bkHeading, "四、基础平面及剖面图"));
  TCaseSection section;
  section.LoadCase = rows.front()->Result.LoadCase;
  section.Heading = "基础平面及剖面图";
  section.Figures.push_back(BaseDrawing(*geometry));
  if (geometry->BottomBars.empty()) {
    // The shape's structural design gave no bars yet: the outline alone, and the sheet says so.
    sheet.Blocks.push_back(
        Paragraph("本基础形式未给出配筋，图中仅示基础轮廓、塔身及 h、h_{0}。", 1));
  }
  TSheetBlock block;
  block.Kind = TBlockKind::bkFigure;
  block.Case = sheet.Cases.size();
  block.Figure = 0;
  sheet.Blocks.push_back(std::move(block));
  sheet.Cases.push_back(std::move(section));
}

// The whole code sheet of the cases, after its title and header.
void AddCodeSheet(TSheetContent& sheet, const TFieldTexts& texts, TFoundationShape shape,
                  const std::vector<const TCaseRow*>& rows, const TCaseRow* validated,
                  const TAllCasesResult* all) {
  AddBasis(sheet, rows);
  AddBasicData(sheet, texts, shape, rows, validated);
  sheet.Blocks.push_back(Heading(TBlockKind::bkHeading, "三、各状态验算"));
  int number = 1;
  for (const TCaseRow* row : rows)
    AddCase(sheet, *row, number++, TCasePart::cpCodes);
  AddBaseDrawing(sheet, rows);
  AddConclusion(sheet, rows, all, "五");
  AddOmitted(sheet, rows);
  AddAppendix(sheet, rows, all);
}

void AddTitleAndHeader(TSheetContent& sheet, const TSheetHeader& header) {
  sheet.Header = HeaderFields(header);
  TSheetBlock title;
  title.Kind = TBlockKind::bkTitle;
  title.Texts = {sheet.Title};
  sheet.Blocks.push_back(std::move(title));
  if (!sheet.Header.empty()) {
    TSheetBlock fields;
    fields.Kind = TBlockKind::bkHeader;
    for (const THeaderField& field : sheet.Header)
      fields.Texts.push_back(field.Label + "：" + field.Value);
    sheet.Blocks.push_back(std::move(fields));
  }
}

// Who answers for the sheet: 计算 and 校核 as the particulars name them; 审核 is signed by hand,
// as is any role whose name is not given, so that a printed sheet is never signed by nobody.
void AddSignatures(TSheetContent& sheet, const TSheetHeader& header) {
  TSheetBlock signatures;
  signatures.Kind = TBlockKind::bkSignatures;
  for (const char* role : kSignatureRoles)
    signatures.Head.emplace_back(role);
  signatures.Texts = {header.Designer, header.Checker, ""};
  sheet.Blocks.push_back(std::move(signatures));
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size())
    return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

std::optional<TSheetFormat> SheetFormatOf(std::string_view path) {
  if (EndsWithNoCase(path, ".pdf"))
    return TSheetFormat::sfPdf;
  if (EndsWithNoCase(path, ".html") || EndsWithNoCase(path, ".htm"))
    return TSheetFormat::sfHtml;
  if (EndsWithNoCase(path, ".odt"))
    return TSheetFormat::sfOdt;
  return std::nullopt;
}

bool IsSvgPath(std::string_view path) {
  return EndsWithNoCase(path, ".svg");
}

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

TSheetContent SheetOfCase(const TCaseRow& row, const TSheetHeader& header) {
  TSheetContent sheet;
  AddTitleAndHeader(sheet, header);
  const TCaseRow* validated = row.Result.Input ? &row : nullptr;
  if (IsCodeSheet(row.Shape, row.Code.has_value())) {
    AddCodeSheet(sheet, row.Result.Texts, row.Shape, {&row}, validated, nullptr);
    AddSignatures(sheet, header);
    return sheet;
  }
  sheet.Blocks.push_back(Heading(TBlockKind::bkHeading, "一、基本资料"));
  sheet.Blocks.push_back(InputTable(row.Result.Texts, row.Shape, validated,
                                    !FieldIsRead(fiHorizontalLoad, row.Shape, row.Result.LoadCase),
                                    true, &row));
  AddOwnInputTables(sheet.Blocks, &row);
  sheet.Blocks.push_back(Heading(TBlockKind::bkHeading, "二、计算"));
  AddCase(sheet, row, 1);
  AddSignatures(sheet, header);
  return sheet;
}

TSheetContent SheetOfAllCases(const TFieldTexts& texts, const TAllCasesResult& all,
                              const TSheetHeader& header) {
  TSheetContent sheet;
  AddTitleAndHeader(sheet, header);
  if (IsCodeSheet(all.Shape, all.CodeInput)) {
    std::vector<const TCaseRow*> rows;
    for (const TCaseRow& row : all.Cases)
      rows.push_back(&row);
    AddCodeSheet(sheet, texts, all.Shape, rows, FirstValidated(all.Cases), &all);
    AddSignatures(sheet, header);
    return sheet;
  }
  sheet.Blocks.push_back(Heading(TBlockKind::bkHeading, "一、基本资料"));
  const TCaseRow* checked = FirstChecked(all.Cases);
  sheet.Blocks.push_back(
      InputTable(texts, all.Shape, FirstValidated(all.Cases), false, false, checked));
  AddOwnInputTables(sheet.Blocks, checked);
  sheet.Blocks.push_back(Paragraph(DesignChecks(all.Shape)
                                       ? "各工况荷载（Fv 按各工况的荷载组合算得）："
                                       : "各工况荷载（塔机制造商按状态给出的标准值）："));
  sheet.Blocks.back().KeepWithNext = true;
  sheet.Blocks.push_back(LoadsTable(all));
  sheet.Blocks.push_back(Heading(TBlockKind::bkHeading, "二、计算"));
  int number = 1;
  for (const TCaseRow& row : all.Cases)
    AddCase(sheet, row, number++);
  AddSummary(sheet, all);
  AddSignatures(sheet, header);
  return sheet;
}

std::optional<std::size_t> DrawingCaseIndex(const TSheetContent& sheet,
                                            const TAllCasesResult& all) {
  // A type with drawings of its own alone: those of the case that governs its first check.
  const bool ownDrawings = !DesignChecks(all.Shape);
  for (const TGoverningCase& governing : all.Governing) {
    if (!governing.LoadCase)
      continue;
    for (std::size_t i = 0; i < sheet.Cases.size(); ++i) {
      const TCaseSection& section = sheet.Cases[i];
      const bool drawn = ownDrawings ? !section.Figures.empty() : !section.Directions.empty();
      if (section.LoadCase == *governing.LoadCase && drawn)
        return i;
    }
  }
  return std::nullopt;
}

drawing::TDrawingDescription CaseDrawing(const TCaseSection& section) {
  if (!section.Directions.empty() || section.Figures.empty())
    return DirectionsDrawing(section.Directions);
  drawing::TDrawingDescription whole;
  for (const drawing::TDrawingDescription& figure : section.Figures) {
    whole.Insert(figure, whole.Width, 0);
    whole.Width += figure.Width;
    whole.Height = std::max(whole.Height, figure.Height);
  }
  return whole;
}

std::vector<const TSheetBlock*> BlocksWithRole(const TSheetContent& sheet, std::string_view role) {
  std::vector<const TSheetBlock*> blocks;
  for (const TSheetBlock& block : sheet.Blocks) {
    if (block.Role == role)
      blocks.push_back(&block);
  }
  return blocks;
}

}  // namespace cranebase::sheet
