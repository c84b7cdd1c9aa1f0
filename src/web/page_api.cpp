#include "web/page_api.h"

#include <algorithm>
#include <any>
#include <array>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "answer/answer.h"
#include "checks/code_tables.h"
#include "checks/foundation_type.h"
#include "compute/all_cases.h"
#include "compute/case_row.h"
#include "compute/case_table.h"
#include "compute/check_list.h"
#include "compute/code_input.h"
#include "compute/compute.h"
#include "compute/fault_cause.h"
#include "compute/own_input.h"
#include "content/drawing_svg.h"
#include "content/drawings.h"
#include "content/geometry.h"
#include "content/sheet_content.h"
#include "core/arithmetic.h"
#include "core/fields.h"
#include "core/window_texts.h"
#include "project/document.h"

namespace cranebase::web {

namespace {

using Json = nlohmann::ordered_json;

// The page reads and writes numbers with a full stop: the separator of Simplified Chinese, and
// the one the batch tool's corpus is answered with.
constexpr std::string_view kSeparator = kFullStop;

// Texts with broken UTF-8 (a field typed as bytes) are answered with replacement characters
// rather than refused: the page shows what it can.
std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The particulars' keys in the project document, in the sheet header's order (HeaderFields).
constexpr std::array<const char*, 5> kParticularKeys = {"name", "crane", "designer", "checker",
                                                        "date"};

// Whether a text holds what a Chinese input method types in its full-width mode where a number
// is meant: the full-width digits, signs and point (U+FF0B, U+FF0D, U+FF0E, U+FF10 … U+FF19) or
// the ideographic full stop (U+3002), each three bytes of UTF-8.
bool HasFullWidthNumber(std::string_view text) {
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto second = static_cast<unsigned char>(text[i + 1]);
    const auto third = static_cast<unsigned char>(text[i + 2]);
    if (lead == 0xef && second == 0xbc &&
        (third == 0x8b || third == 0x8d || third == 0x8e || (third >= 0x90 && third <= 0x99)))
      return true;
    if (lead == 0xe3 && second == 0x80 && third == 0x82)
      return true;
  }
  return false;
}

// A field's message, with the hint to type half-width where the text was typed full-width.
std::string FieldMessage(const std::string& message, std::string_view text) {
  return HasFullWidthNumber(text) ? message + "；" + kHalfWidthHint : message;
}

const char* GroupOf(const TFieldDescription& field) {
  if (field.Use == TFieldUse::fuSize)
    return "size";
  if (field.Field == fiAllowablePressure)
    return "pressure";
  return "load";
}

const char* TabStopName(TTabStop stop) {
  switch (stop) {
    case TTabStop::tsCompute:
      return "compute";
    case TTabStop::tsQuit:
      return "quit";
    case TTabStop::tsReport:
      return "report";
    case TTabStop::tsField:
      return "field";
    case TTabStop::tsShapes:
      return "shape";
    case TTabStop::tsLoadCases:
      return "case";
  }
  return "";
}

const char* BlockKindName(sheet::TBlockKind kind) {
  using enum sheet::TBlockKind;
  switch (kind) {
    case bkTitle:
      return "title";
    case bkHeader:
      return "header";
    case bkHeading:
      return "heading";
    case bkSubheading:
      return "subheading";
    case bkParagraph:
      return "paragraph";
    case bkTable:
      return "table";
    case bkReport:
      return "report";
    case bkDrawings:
      return "drawings";
    case bkPunching:
      return "punching";
    case bkFigure:
      return "figure";
    case bkSignatures:
      return "signatures";
  }
  return "";
}

// The outline as the page lays it out: every block, and each case's drawings as SVG.
Json SheetJson(const sheet::TSheetContent& content) {
  Json sheet = {{"title", content.Title}};
  Json header = Json::array();
  for (const sheet::THeaderField& field : content.Header)
    header.push_back({{"label", field.Label}, {"value", field.Value}});
  sheet["header"] = header;
  Json blocks = Json::array();
  for (const sheet::TSheetBlock& block : content.Blocks) {
    Json item = {{"kind", BlockKindName(block.Kind)},
                 {"role", block.Role},
                 {"texts", block.Texts},
                 {"head", block.Head},
                 {"rows", block.Rows},
                 {"indent", block.Indent},
                 {"keepWithNext", block.KeepWithNext}};
    if (block.Kind == sheet::TBlockKind::bkDrawings ||
        block.Kind == sheet::TBlockKind::bkPunching || block.Kind == sheet::TBlockKind::bkFigure)
      item["case"] = block.Case;
    if (block.Kind == sheet::TBlockKind::bkFigure)
      item["figure"] = block.Figure;
    blocks.push_back(item);
  }
  sheet["blocks"] = blocks;
  // Each case's pressure drawings, and its slab's punching drawing where the current codes
  // checked it (null elsewhere).
  Json drawings = Json::array();
  Json punching = Json::array();
  for (const sheet::TCaseSection& section : content.Cases) {
    drawings.push_back(
        sheet::SvgText(sheet::DirectionsDrawing(section.Directions), section.Heading));
    punching.push_back(
        section.Punching
            ? Json(sheet::SvgText(sheet::PunchingDrawing(*section.Punching), section.Heading))
            : Json(nullptr));
  }
  sheet["drawings"] = drawings;
  sheet["punching"] = punching;
  // The drawings that the checks' derivations show, by case.
  Json figures = Json::array();
  for (const sheet::TCaseSection& section : content.Cases) {
    Json ofCase = Json::array();
    for (const drawing::TDrawingDescription& figure : section.Figures)
      ofCase.push_back(sheet::SvgText(figure, section.Heading));
    figures.push_back(std::move(ofCase));
  }
  sheet["figures"] = figures;
  return sheet;
}

// The result area as the window's memo keeps it: a report clears it and adds its lines; a message
// leaves the last report standing.
class TRecordedLines : public TReportLines {
 public:
  void Clear() override {
    Cleared = true;
    Lines.clear();
  }
  void Add(const std::string& line) override { Lines.push_back(line); }
  bool Cleared = false;
  std::vector<std::string> Lines;
};

Json Refused(const std::string& reason) {
  return {{"outcome", "refused"}, {"message", reason}};
}

// A table of cases as the page prints it: heads with their keys, and per case its cells and which
// of them failed. Where the set did not judge a case, its message stands in one cell that spans
// the columns up to the governing checks ("span").
Json TableHeads(const std::vector<TTableColumn>& columns) {
  Json heads = Json::array();
  for (const TTableColumn& column : columns)
    heads.push_back({{"key", column.Key}, {"head", column.Head}});
  return heads;
}

// What the page shows for a case that ended without a report: the window's message, with the hint
// to type half-width where the field named was typed full-width; for a fault, what happened and
// which input caused it, with the design's text after it.
std::string PageMessage(const TCaseRow& row) {
  const TCaseResult& result = row.Result;
  if (result.Outcome == TCaseOutcome::ocFault)
    return ExplainedFaultText(result, row.Shape, row.DecimalSeparator);
  if (result.InvalidField)
    return FieldMessage(row.ShownMessage, result.Texts[*result.InvalidField]);
  return row.ShownMessage;
}

Json TableRow(const TTableRow& row) {
  Json cells = Json::array();
  Json failed = Json::array();
  for (std::size_t i = 0; i < row.Cells.size(); ++i) {
    const auto at = static_cast<int>(i);
    if (row.SpanFrom >= 0 && at > row.SpanFrom && at < row.SpanFrom + row.Span)
      continue;
    cells.push_back(row.Cells[i].Text);
    failed.push_back(row.Cells[i].Failed);
  }
  return {{"span", row.SpanFrom >= 0}, {"cells", cells}, {"failed", failed}};
}

// The set whose table the page shows beside the loads: the design's, or the type's own where its
// method is not the design's (the pile cap's), as the all-cases window's first page.
TCheckSet ResultSet(TFoundationShape shape) {
  if (FoundationType(shape).HasSet(TCheckSet::csDesign))
    return TCheckSet::csDesign;
  const std::vector<TCheckSet>& sets = CheckSetsOf(shape, false);
  return sets.empty() ? TCheckSet::csDesign : sets.front();
}

Json DesignRows(const TAllCasesResult& all, TCheckSet set) {
  Json rows = Json::array();
  const TCaseTable table = MakeCaseTable(all, set, TTableLayout::tlWindow);
  for (std::size_t i = 0; i < table.Rows.size(); ++i) {
    const TTableRow& row = table.Rows[i];
    Json printed = TableRow(row);
    // Where the case stopped, the page says why in its own words rather than the window's box.
    if (row.SpanFrom >= 0)
      printed["cells"][static_cast<std::size_t>(row.SpanFrom)] = PageMessage(all.Cases[i]);
    rows.push_back({{"case", project::LoadCaseKey(row.LoadCase)},
                    {"caption", LoadCaseInfo(row.LoadCase).Caption},
                    {"governs", row.Governs},
                    {"span", printed["span"]},
                    {"cells", printed["cells"]},
                    {"failed", printed["failed"]}});
  }
  return rows;
}

// The current codes' table, as the all-cases window's second page shows it.
Json CodeTable(const TAllCasesResult& all) {
  if (!all.CodeInput)
    return nullptr;
  const TCaseTable table = MakeCaseTable(all, TCheckSet::csCode, TTableLayout::tlWindow);
  Json heads = Json::array();
  for (const TTableColumn& column : table.Columns)
    heads.push_back(column.Head);
  Json rows = Json::array();
  for (const TTableRow& row : table.Rows) {
    Json printed = TableRow(row);
    rows.push_back({{"case", project::LoadCaseKey(row.LoadCase)},
                    {"span", printed["span"]},
                    {"cells", printed["cells"]},
                    {"failed", printed["failed"]}});
  }
  return {{"heads", heads}, {"rows", rows}};
}

const char* VerdictKind(TOverallVerdict verdict) {
  switch (verdict) {
    case TOverallVerdict::ovPassed:
      return "passed";
    case TOverallVerdict::ovFailed:
      return "failed";
    case TOverallVerdict::ovIncomplete:
      break;
  }
  return "incomplete";
}

// The heads of the case loads' columns, as the all-cases window writes them: "M (kN·m)".
Json LoadHeads() {
  Json heads = Json::array();
  for (const TFieldIndex field : kCaseLoadFields) {
    const TFieldDescription& description = Field(field);
    heads.push_back(std::string(description.Naming.Symbol) + " (" + description.Unit + ")");
  }
  return heads;
}

// A value of the current codes as the page labels it, where a phone shows no tooltip: its Chinese
// name, the symbol the sheet writes and its unit.
std::string CodeCaption(const TCodeKeyInfo& info) {
  std::string caption = CodeKeyLabel(info);
  if (*info.Unit != '\0')
    caption += std::string(" (") + info.Unit + ")";
  return caption;
}

// A key of a type's own input as the page labels it: its Chinese name, the key the messages name
// and its unit.
std::string OwnCaption(const TOwnKeyInfo& key) {
  std::string caption = std::string(key.Chinese) + " " + key.Name;
  if (*key.Unit != '\0')
    caption += std::string(" (") + key.Unit + ")";
  return caption;
}

Json OwnKeysJson(std::span<const TOwnKeyInfo> keys) {
  Json shown = Json::array();
  for (const TOwnKeyInfo& key : keys) {
    Json item = {{"name", key.Name},
                 {"kind", key.Kind == TOwnKeyKind::okList ? "list" : "text"},
                 {"caption", OwnCaption(key)},
                 {"chinese", key.Chinese},
                 {"unit", key.Unit},
                 {"required", key.Required},
                 {"default", key.Default != nullptr ? Json(key.Default) : Json(nullptr)}};
    if (key.Kind == TOwnKeyKind::okList) {
      item["items"] = OwnKeysJson(key.Items);
      item["itemChinese"] = key.ItemChinese;
    }
    shown.push_back(item);
  }
  return shown;
}

// A type's own input as the page builds its section: the object's key in the document, its
// Chinese name, its keys and the keys of "code" it takes.
Json OwnInputJson(const TOwnInputInfo& own) {
  return {{"key", own.Key},
          {"caption", own.Chinese},
          {"keys", OwnKeysJson(own.Keys)},
          {"codeKeys", OwnKeysJson(own.CodeKeys)}};
}

// A type's own object of a document as the page fills its section: the document's own form.
Json OwnTextsJson(const TOwnTexts& texts) {
  Json object = Json::object();
  for (const TOwnText& text : texts.Texts)
    object[text.Key] = text.Text;
  for (const TOwnList& list : texts.Lists) {
    Json items = Json::array();
    for (const std::vector<TOwnText>& item : list.Items) {
      Json shown = Json::object();
      for (const TOwnText& text : item)
        shown[text.Key] = text.Text;
      items.push_back(shown);
    }
    object[list.Key] = items;
  }
  return object;
}

}  // namespace

std::string PageTables() {
  Json texts = {{"title", kProgramTitle},
                {"shapeGroup", kShapeGroupCaption},
                {"sizeGroup", kSizeGroupCaption},
                {"caseGroup", kLoadCaseGroupCaption},
                {"loadGroup", kLoadGroupCaption},
                {"compute", kComputeCaption},
                {"disclaimer", kDisclaimer},
                {"printSheet", kPrintSheetCaption},
                {"saveSheet", kSaveSheetCaption},
                {"allCases", kAllCasesCaption},
                {"allCasesTitle", kAllCasesTitle},
                {"takeFromWindow", kTakeFromWindowCaption},
                {"designTab", kDesignTabTitle},
                {"codeTab", kCodeTabTitle},
                {"codeCheck", kCodeCheckCaption},
                {"caseHead", kCaseColumnHead},
                {"notCounted", kNotCountedText},
                {"noHorizontalLoad", kNoHorizontalLoadText},
                {"open", kOpenProjectCaption},
                {"save", kSaveProjectCaption},
                {"print", kPrintCaption},
                {"defaultProjectName", kDefaultProjectName},
                {"sheetTitle", sheet::kSheetTitle},
                {"signatureSeparator", sheet::kSignatureSeparator},
                {"pageNumber",
                 {sheet::kPageNumberBefore, sheet::kPageNumberBetween, sheet::kPageNumberAfter}},
                {"particulars", kParticularsCaption},
                {"stale", kStaleResultText},
                {"noCurrentSheet", kNoCurrentSheetText},
                {"warnings", kWarningsCaption},
                {"copyReport", kCopyReportCaption},
                {"copyLink", kCopyLinkCaption},
                {"copied", kCopiedText},
                {"copyFailed", kCopyFailedText},
                {"link", kLinkCaption},
                {"restored", kRestoredText},
                {"fromLink", kFromLinkText}};

  Json fields = Json::array();
  for (const TFieldDescription& field : Fields()) {
    fields.push_back({{"key", field.Key},
                      {"group", GroupOf(field)},
                      {"symbol", field.Naming.Symbol},
                      {"name", field.Naming.Name},
                      {"unit", field.Unit},
                      {"help", field.Help != nullptr ? field.Help : ""},
                      {"caseLoad", IsCaseLoadField(field.Field)}});
  }

  Json shapes = Json::array();
  Json reads = Json::object();
  for (const TFoundationType* shapeEntry : FoundationTypes()) {
    const TFoundationType& shape = *shapeEntry;
    Json belongs = Json::array();
    Json names = Json::object();
    for (const TFieldDescription& field : Fields()) {
      if (FieldBelongsToShape(field.Field, shape.Shape))
        belongs.push_back(field.Key);
      const TFieldNaming& naming = FieldNaming(field.Field, shape.Shape);
      names[field.Key] = {{"symbol", naming.Symbol}, {"name", naming.Name}};
    }
    shapes.push_back(
        {{"key", shape.Key},
         {"caption", shape.Caption},
         // The ballast type is listed but not supported yet, as in the window.
         {"enabled", shape.Computed()},
         {"fields", belongs},
         {"names", names},
         // A type with an input of its own (the pile cap): its section, calculated
         // through the table of cases alone, as the window's all-cases dialog does.
         {"own", shape.OwnInput != nullptr ? OwnInputJson(*shape.OwnInput) : Json(nullptr)},
         {"title", CheckSetInfo(ResultSet(shape.Shape)).Title}});
    Json byCase = Json::object();
    for (int i = 0; i < kLoadCaseCount; ++i) {
      const auto loadCase = static_cast<TLoadCase>(i);
      Json keys = Json::array();
      for (const TFieldDescription& field : Fields()) {
        if (FieldIsRead(field.Field, shape.Shape, loadCase))
          keys.push_back(field.Key);
      }
      byCase[LoadCaseInfo(loadCase).Key] = keys;
    }
    reads[shape.Key] = byCase;
  }

  Json cases = Json::array();
  for (int i = 0; i < kLoadCaseCount; ++i) {
    const TLoadCaseInfo& info = LoadCaseInfo(static_cast<TLoadCase>(i));
    cases.push_back({{"key", info.Key},
                     {"caption", info.Caption},
                     {"hint", info.Hint},
                     {"combination", info.Combination}});
  }

  Json caseLoads = Json::array();
  for (const TFieldIndex field : kCaseLoadFields)
    caseLoads.push_back(Field(field).Key);

  Json tabOrder = Json::array();
  for (const TTabSlot& slot : kTabOrder) {
    Json stop = {{"stop", TabStopName(slot.Stop)}};
    if (slot.Stop == TTabStop::tsField)
      stop["field"] = Field(slot.Field).Key;
    tabOrder.push_back(stop);
  }

  // The header's labels, as the sheet writes them, each with its key in the document.
  TProjectParticulars all;
  all.Name = all.Crane = all.Designer = all.Checker = all.Date = "-";
  const std::vector<sheet::THeaderField> labels = sheet::HeaderFields(all);
  Json particulars = Json::array();
  for (std::size_t i = 0; i < labels.size() && i < kParticularKeys.size(); ++i)
    particulars.push_back({{"key", kParticularKeys[i]}, {"label", labels[i].Label}});

  Json codeKeys = Json::array();
  for (const TCodeKeyInfo& info : CodeKeys()) {
    const char* kind = info.Kind == TCodeValueKind::cvNumber     ? "number"
                       : info.Kind == TCodeValueKind::cvSoil     ? "soil"
                       : info.Kind == TCodeValueKind::cvConcrete ? "concrete"
                       : info.Kind == TCodeValueKind::cvSteel    ? "steel"
                                                                 : "combination";
    codeKeys.push_back({{"name", info.Name},
                        {"caption", CodeCaption(info)},
                        {"symbol", info.Symbol},
                        {"chinese", info.Chinese},
                        {"unit", info.Unit},
                        {"kind", kind},
                        {"required", info.Required},
                        {"default", info.Default != nullptr ? Json(info.Default) : Json(nullptr)},
                        // ηb and ηd are given for the soil class "custom" alone.
                        {"customSoilOnly", info.Key == ckEtaB || info.Key == ckEtaD}});
  }
  Json soils = Json::array();
  for (const TSoilClass& soil : kSoilClasses) {
    soils.push_back(
        {{"key", soil.Key}, {"caption", soil.Caption}, {"custom", soil.FactorsFromInput}});
  }
  Json concrete = Json::array();
  for (const TConcreteGrade& grade : kConcreteGrades)
    concrete.push_back(grade.Key);
  Json steel = Json::array();
  for (const TSteelGrade& grade : kSteelGrades)
    steel.push_back(grade.Key);

  return Dump({{"texts", texts},
               {"fields", fields},
               {"shapes", shapes},
               {"cases", cases},
               {"reads", reads},
               {"caseLoads", caseLoads},
               {"caseLoadHeads", LoadHeads()},
               {"tabOrder", tabOrder},
               {"particulars", particulars},
               // A case's pressure drawing holds its directions side by side, each this wide.
               {"drawing", {{"width", sheet::kDrawingWidth}, {"height", sheet::kDrawingHeight}}},
               {"code",
                {{"keys", codeKeys},
                 {"soils", soils},
                 {"concrete", concrete},
                 {"steel", steel},
                 // Not given: every load times basic_factor (GB 50007-2011 3.0.6).
                 {"combination", Json::array({Json::array({"", "GB 50007-2011"}),
                                              Json::array({"gb55001", "GB 55001-2021"})})}}}});
}

std::string PageCalculate(std::string_view request, std::string_view particulars) {
  project::TDocumentRefusal refusal;
  const std::optional<project::TProject> read =
      project::ParseProject(request, project::TDocumentKind::dkCalculation, refusal);
  if (!read)
    return Dump(Refused(project::ChineseReason(refusal)));
  const Json given = Json::parse(particulars, nullptr, false);
  if (!given.is_object())
    return Dump(Refused("particulars"));
  TProjectParticulars info;
  const std::array<std::string*, 5> texts = {&info.Name, &info.Crane, &info.Designer, &info.Checker,
                                             &info.Date};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto text = given.find(kParticularKeys[i]);
    if (text != given.end() && text->is_string())
      *texts[i] = text->get<std::string>();
  }
  TRecordedLines lines;
  lines.Lines.clear();
  TCaseResult result = RunCase(read->Fields, read->Shape, read->LoadCase, lines, kSeparator);
  const TCaseOutcome outcome = result.Outcome;
  // The field to look at: the one that is not a number, or the input that caused a fault.
  std::optional<TFieldIndex> field = result.InvalidField;
  if (outcome == TCaseOutcome::ocFault)
    field = ExplainFault(result, read->Shape, kSeparator).Field;
  const TCaseRow row = MakeCaseRow(std::move(result), read->Shape, kSeparator);
  Json answer = {{"outcome", outcome == TCaseOutcome::ocReport    ? "report"
                             : outcome == TCaseOutcome::ocChecked ? "checked"
                             : outcome == TCaseOutcome::ocMessage ? "message"
                                                                  : "fault"},
                 {"cleared", lines.Cleared},
                 {"lines", lines.Lines},
                 {"message", PageMessage(row)},
                 {"field", field ? Json(Field(*field).Key) : Json(nullptr)},
                 {"warnings", row.Warnings}};
  if (outcome == TCaseOutcome::ocReport)
    answer["sheet"] = SheetJson(sheet::SheetOfCase(row, info));
  return Dump(answer);
}

std::string PageAnswerLine(std::string_view line, long lineNumber, bool allCases) {
  answer::TAnswerOptions options;
  options.AllCases = allCases;
  options.DecimalSeparator = std::string(kSeparator);
  std::string out;
  answer::AnswerLine(out, line, lineNumber, options);
  return out;
}

std::string PageAllCases(std::string_view document) {
  project::TDocumentRefusal refusal;
  const std::optional<project::TProject> project =
      project::ParseProject(document, project::TDocumentKind::dkProject, refusal);
  if (!project)
    return Dump(Refused(project::ChineseReason(refusal)));
  const std::vector<TCaseRequest> requests = project::CaseRequests(*project);
  for (const TCaseRequest& request : requests) {
    const std::optional<TInvalidField> invalid =
        ValidateInputs(request.Texts, project->Shape, request.LoadCase, kSeparator);
    if (!invalid)
      continue;
    // A case's own load is a cell of its row; the foundation's fields are the same for every
    // case, so their message names no case.
    const char* key = Field(invalid->Field).Key;
    if (IsCaseLoadField(invalid->Field)) {
      return Dump(
          {{"outcome", "message"},
           {"message", std::string(LoadCaseInfo(request.LoadCase).Caption) + kCaseMessageSeparator +
                           FieldMessage(invalid->Message, request.Texts[invalid->Field])},
           {"focus", {{"case", project::LoadCaseKey(request.LoadCase)}, {"field", key}}}});
    }
    return Dump({{"outcome", "message"},
                 {"message", FieldMessage(invalid->Message, request.Texts[invalid->Field])},
                 {"focus", {{"field", key}}}});
  }
  std::optional<TCodeInput> code;
  std::any own;
  if (HasOwnInput(project->Shape)) {
    // The type's own reader, before any case runs: one message naming the key, nothing computed.
    std::variant<std::any, TOwnInputError> input =
        ReadOwnInput(project->Shape, project->Own ? &*project->Own : nullptr, project->Code,
                     requests, kSeparator);
    if (const auto* error = std::get_if<TOwnInputError>(&input)) {
      // Where the key stands, for the page to look at it: a field, the type's own object, or
      // "code" (whose "concrete" is the cap's, where the object's is the piles'); its text, for
      // the hint to type half-width.
      const TOwnInputInfo& info = *FoundationType(project->Shape).OwnInput;
      const std::string object = std::string("\"") + info.Key + "\"";
      Json focus;
      std::string typed;
      if (const std::optional<TFieldIndex> field = FieldByKey(error->Key)) {
        focus = {{"field", error->Key}};
        typed = project->Fields[*field];
      } else if (error->English.starts_with(object)) {
        focus = {{"own", error->Key}};
        const std::string* text = project->Own ? project->Own->Text(error->Key) : nullptr;
        typed = text != nullptr ? *text : "";
      } else {
        focus = {{"ownCode", error->Key}};
        const std::optional<TCodeKey> key = CodeKeyByName(error->Key);
        typed = key && project->Code && (*project->Code)[*key] ? *(*project->Code)[*key] : "";
      }
      return Dump({{"outcome", "message"},
                   {"message", FieldMessage(error->Chinese, typed)},
                   {"focus", focus}});
    }
    own = std::get<std::any>(std::move(input));
  } else if (project->Code) {
    std::variant<TCodeInput, TCodeInputError> input =
        ReadCodeInput(*project->Code, project->Shape, project->Fields, kSeparator);
    if (const auto* error = std::get_if<TCodeInputError>(&input)) {
      const std::optional<std::string>& text = (*project->Code)[error->Key];
      return Dump({{"outcome", "message"},
                   {"message", FieldMessage(error->Labelled, text ? *text : "")},
                   {"focus", {{"code", CodeKey(error->Key).Name}}}});
    }
    code = std::get<TCodeInput>(std::move(input));
  }
  const TAllCasesResult all = RunCases(project->Shape, requests, kSeparator, code, own);

  const TCheckSet set = ResultSet(project->Shape);
  const Json loadHeads = LoadHeads();
  const Json heads =
      TableHeads(CaseTableColumns(project->Shape, set, TTableLayout::tlWindow, false));
  const Json rows = DesignRows(all, set);
  Json governing = Json::array();
  for (const TGoverningCase& each : all.Governing)
    governing.push_back(GoverningText(each));
  return Dump({{"outcome", "cases"},
               {"loadHeads", loadHeads},
               {"columns", heads},
               {"rows", rows},
               {"governing", governing},
               {"verdict", OverallVerdictText(all)},
               {"verdictKind", VerdictKind(all.Verdict)},
               {"code", CodeTable(all)},
               {"sheet", SheetJson(sheet::SheetOfAllCases(project->Fields, all, project->Info))}});
}

std::string PageOpenProject(std::string_view text, std::string_view name) {
  project::TDocumentRefusal refusal;
  const std::optional<project::TProject> project =
      project::ParseProject(text, project::TDocumentKind::dkProject, refusal);
  if (!project) {
    return Dump({{"ok", false},
                 {"message", ShownFaultText("工程文件 " + std::string(name) + " 无法读取：" +
                                            project::ChineseReason(refusal))}});
  }
  Json fields = Json::object();
  for (const TFieldDescription& field : Fields())
    fields[field.Key] = project->Fields[field.Field];
  // A document without "cases" checks all five on the shared texts; one with "cases" checks
  // those it lists, each with its own loads where it gives them.
  Json cases = Json::array();
  for (int i = 0; i < kLoadCaseCount; ++i) {
    const auto loadCase = static_cast<TLoadCase>(i);
    TFieldTexts texts = project->Fields;
    bool applies = !project->Cases.has_value();
    if (project->Cases) {
      for (const project::TCaseFields& listed : *project->Cases) {
        if (listed.LoadCase == loadCase) {
          texts = MergeFieldTexts(project->Fields, listed.Own);
          applies = true;
        }
      }
    }
    Json loads = Json::object();
    for (const TFieldIndex field : kCaseLoadFields)
      loads[Field(field).Key] = texts[field];
    cases.push_back(
        {{"case", project::LoadCaseKey(loadCase)}, {"applies", applies}, {"loads", loads}});
  }
  Json code = nullptr;
  if (project->Code) {
    code = Json::object();
    for (const TCodeKeyInfo& info : CodeKeys()) {
      if (const std::optional<std::string>& given = (*project->Code)[info.Key])
        code[info.Name] = *given;
    }
  }
  Json info = Json::object();
  const std::array<const std::string*, 5> particulars = {
      &project->Info.Name, &project->Info.Crane, &project->Info.Designer, &project->Info.Checker,
      &project->Info.Date};
  for (std::size_t i = 0; i < particulars.size(); ++i)
    info[kParticularKeys[i]] = *particulars[i];
  return Dump({{"ok", true},
               {"shape", ShapeKey(project->Shape)},
               {"fields", fields},
               {"cases", cases},
               {"code", code},
               {"own", project->Own ? OwnTextsJson(*project->Own) : Json(nullptr)},
               {"info", info}});
}

std::string PageSaveProject(std::string_view document) {
  project::TDocumentRefusal refusal;
  const std::optional<project::TProject> project =
      project::ParseProject(document, project::TDocumentKind::dkProject, refusal);
  if (!project)
    return Dump({{"ok", false}, {"message", project::ChineseReason(refusal)}});
  return Dump({{"ok", true}, {"text", project::WriteProject(*project)}});
}

}  // namespace cranebase::web
