#include "cli/text_output.h"

#include <array>
#include <vector>

#include "core/number_text.h"
#include "core/report.h"
#include "core/shapes.h"
#include "core/utf8.h"

namespace cranebase::cli {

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

std::string CaseText(const TCaseResult& result) {
  switch (result.Outcome) {
    case TCaseOutcome::ocReport: {
      std::string text;
      for (const std::string& line : result.Lines)
        text += line + "\n";
      return text;
    }
    case TCaseOutcome::ocMessage:
    case TCaseOutcome::ocFault:
      return ShownMessage(result) + "\n";
  }
  return {};
}

std::string AllCasesTable(TFoundationShape shape, const TAllCasesResult& all, bool ownLoads) {
  const bool square = shape == TFoundationShape::shpSquare;
  std::vector<TRow> rows;
  TRow heading = {"工况"};
  if (ownLoads)
    heading.insert(heading.end(), {"M (kN·m)", "FH (kN)", "F1 (kN)", "F2 (kN)", "Fv (kN)"});
  if (square) {
    heading.insert(heading.end(), {"e (m)", "0 度角 c (m)", "q (kPa)", "45度角 c (m)", "q (kPa)",
                                   "稳定性", "地面压应力"});
  } else {
    heading.insert(heading.end(), {"e (m)", "c (m)", "q (kPa)", "稳定性", "地面压应力"});
  }
  rows.push_back(heading);
  for (const TCaseResult& result : all.Cases) {
    TRow row{LoadCaseInfo(result.LoadCase).Caption};
    if (ownLoads) {
      // The loads as typed for the case; FH is not read under basic stability.
      for (const TFieldIndex field : kCaseLoadFields) {
        row.push_back(FieldIsRead(field, shape, result.LoadCase) ? result.Texts[field] : "—");
      }
      row.push_back(result.Values ? RoundedNumberText(result.Values->Loads.VerticalLoad, 2) : "—");
    }
    if (result.Outcome == TCaseOutcome::ocReport) {
      const TCheckResult& values = *result.Values;
      row.push_back(FormatLength(values.Loads.Eccentricity));
      row.push_back(OffsetText(values.C));
      row.push_back(FormatPressure(values.Q));
      if (values.HasDiagonal) {
        row.push_back(OffsetText(values.C45));
        row.push_back(FormatPressure(values.Q45));
      }
      row.push_back(VerdictText(StabilityPassed(values)));
      row.push_back(VerdictText(PressurePassed(values, result.Input->AllowablePressure)));
    } else {
      row.push_back(ShownMessage(result));
    }
    rows.push_back(std::move(row));
  }
  return "基础形式：" + std::string(ShapeCaption(shape)) + "\n" + Table(rows) +
         GoverningStabilityText(all) + "\n" + GoverningPressureText(all) + "\n" +
         OverallVerdictText(all.Verdict) + "\n";
}

}  // namespace cranebase::cli
