#include "answer/text_output.h"

#include <algorithm>
#include <array>
#include <vector>

#include "compute/check_list.h"
#include "core/number_text.h"
#include "core/report.h"
#include "core/shapes.h"
#include "core/utf8.h"

namespace cranebase::answer {

namespace {

bool IsWide(char32_t code) {
  return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
         (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
         (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
         (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
}

using TRow = std::vector<std::string>;

// Left-aligned columns two blanks apart; the last cell of a row runs on unpadded, so a message
// that stands in for the numbers is never cut.
std::string Table(const std::vector<TRow>& rows) {
  std::vector<std::size_t> widths;
  for (const TRow& row : rows) {
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
      if (widths.size() <= i)
        widths.resize(i + 1, 0);
      widths[i] = std::max(widths[i], DisplayWidth(row[i]));
    }
  }
  std::string text;
  for (const TRow& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      if (i + 1 < row.size())
        line += std::string(widths[i] - DisplayWidth(row[i]) + 2, ' ');
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace

std::string ValidUtf8(const std::string& text) {
  std::string valid;
  for (std::size_t i = 0; i < text.size();) {
    const TUtf8Char decoded = DecodeUtf8(text, i);
    valid += decoded.Length > 0 ? text.substr(i, decoded.Length) : "\uFFFD";
    i += decoded.Length > 0 ? decoded.Length : 1;
  }
  return valid;
}

std::size_t DisplayWidth(const std::string& text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const TUtf8Char decoded = DecodeUtf8(text, i);
    width += decoded.Length > 0 && IsWide(decoded.Code) ? 2 : 1;
    i += decoded.Length > 0 ? decoded.Length : 1;
  }
  return width;
}

namespace {

// A column's head: its symbol and unit, the first column of a direction led by the direction's
// name as the report names it ("0 度角 c (m)").
std::string ColumnHead(const TValueColumn& column, const TValueColumn* previous,
                       TFoundationShape shape) {
  std::string head;
  if (column.Direction != kWholeCase &&
      (previous == nullptr || previous->Direction != column.Direction)) {
    const std::string title =
        ShapeInfo(shape).Directions()[static_cast<std::size_t>(column.Direction)].Title;
    if (!title.empty())
      head = title + " ";
  }
  head += column.Result->Symbol;
  if (!column.Result->Unit.empty())
    head += " (" + column.Result->Unit + ")";
  return head;
}

const TShownValue* LoadValue(const TCaseRow& row, std::string_view key) {
  for (const TShownValue& load : row.Loads) {
    if (load.Key == key)
      return &load;
  }
  return nullptr;
}

// Whether a set judged the case: the design's where it reported the case or refused it as
// overturned, the current codes' wherever they ran.
bool SetJudged(const TCaseRow& row, TCheckSet set) {
  if (set == TCheckSet::csDesign)
    return row.Reported() || row.Judged();
  return row.CodeResult.has_value();
}

// One set's table: a row per case, its values as the row shows them and the verdicts of its
// checks; a case the set did not judge shows what stopped it.
std::string SetTable(const TAllCasesResult& all, TCheckSet set, bool ownLoads) {
  const TFoundationShape shape = all.Shape;
  const std::vector<TValueColumn>& columns =
      SetColumns(shape, set, siTextTable, TValueOrder::voByDirection);
  std::vector<const TCheckEntry*> checks;
  for (const TCheckEntry* entry : ChecksOf(shape)) {
    if (entry->Set == set && entry->RunsFor(shape, all.CodeInput))
      checks.push_back(entry);
  }
  const bool design = set == TCheckSet::csDesign;

  std::vector<TRow> rows;
  TRow heading = {"工况"};
  if (ownLoads && design) {
    for (const TFieldIndex field : kCaseLoadFields) {
      const TFieldDescription& description = Field(field);
      heading.push_back(std::string(description.Naming.Symbol) + " (" + description.Unit + ")");
    }
    heading.emplace_back("Fv (kN)");
  }
  if (design)
    heading.emplace_back("e (m)");
  for (std::size_t i = 0; i < columns.size(); ++i)
    heading.push_back(ColumnHead(columns[i], i > 0 ? &columns[i - 1] : nullptr, shape));
  for (const TCheckEntry* entry : checks)
    heading.push_back(entry->Name);
  // The set's own verdict, where its checks alone would not say it all.
  if (!design)
    heading.emplace_back("结论");
  rows.push_back(heading);

  for (const TCaseRow& row : all.Cases) {
    const TLoadCase loadCase = row.Result.LoadCase;
    TRow cells{LoadCaseInfo(loadCase).Caption};
    if (ownLoads && design) {
      // The loads as typed for the case; FH is not read under basic stability.
      for (const TFieldIndex field : kCaseLoadFields)
        cells.push_back(FieldIsRead(field, shape, loadCase) ? row.Result.Texts[field] : "—");
      const TShownValue* fv = LoadValue(row, "Fv");
      cells.push_back(fv != nullptr ? fv->Text : "—");
    }
    // A case whose resultant lies outside the base gets its verdict and the reason, like a
    // reported one; another case without a report shows what the window showed.
    if (SetJudged(row, set)) {
      if (design)
        cells.push_back(LoadValue(row, "e")->Text);
      for (const TValueColumn& column : columns) {
        const TShownValue* value = FindValue(row, column);
        cells.push_back(value != nullptr ? value->Text : "—");
      }
      for (const TCheckEntry* entry : checks) {
        const TCheckRow* check = row.Check(entry->Key);
        cells.push_back(check != nullptr && check->Passed ? check->VerdictText : "—");
      }
      if (!design)
        cells.push_back(SetVerdictText(row, set));
      // Beside the verdicts, unpadded, only where there is something to say.
      std::string notes;
      for (const std::string& note : CaseNotes(row, set))
        notes += (notes.empty() ? "" : "；") + note;
      if (!notes.empty())
        cells.push_back(notes);
    } else {
      cells.push_back(!design && !row.CodeFault.empty() ? row.CodeFault : row.ShownMessage);
    }
    rows.push_back(std::move(cells));
  }
  const std::string title = CheckSetInfo(set).Title;
  return (title.empty() ? "" : title + "\n") + Table(rows);
}

}  // namespace

std::string CaseText(const TCaseRow& row) {
  std::string text;
  if (!row.Reported()) {
    text = row.ShownMessage + "\n";
  } else {
    for (const std::string& line : row.Result.Lines)
      text += line + "\n";
  }
  // The current codes' checks of the one case, as the table of several cases shows them.
  if (row.Code) {
    TAllCasesResult one;
    one.Shape = row.Shape;
    one.CodeInput = true;
    one.Cases.push_back(row);
    text += SetTable(one, TCheckSet::csCode, false);
  }
  return text;
}

std::string AllCasesTable(const TAllCasesResult& all, bool ownLoads) {
  std::string text = "基础形式：" + std::string(ShapeCaption(all.Shape)) + "\n";
  for (const TCheckSet set : CheckSetsOf(all.Shape, all.CodeInput))
    text += SetTable(all, set, ownLoads);
  for (const TGoverningCase& governing : all.Governing)
    text += GoverningText(governing) + "\n";
  return text + OverallVerdictText(all) + "\n";
}

}  // namespace cranebase::answer
