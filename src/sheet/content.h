// What a calculation sheet says, as plain texts: the inputs, and per load case the load
// combination, the branch taken in each direction, c and q, the report lines as the report
// writes them, and what the window would have shown instead of a report. The PDF and the HTML
// sheet lay out the same content.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compute/all_cases.h"
#include "compute/compute.h"
#include "sheet/geometry.h"

namespace cranebase::sheet {

inline constexpr const char* kSheetTitle = "塔式起重机基础计算书";
inline constexpr const char* kOverturnStatement = "零应力线已越过基础中心，基础倾覆";
inline constexpr const char* kEquilibriumHeading = "按平衡条件复核：";

// The project's particulars for the sheet's header; an empty text was not given. The batch tool
// fills it from the project document.
struct TSheetHeader {
  std::string Name;      // 工程名称
  std::string Crane;     // 塔机型号
  std::string Designer;  // 计算
  std::string Checker;   // 校核
  std::string Date;      // 日期
};

// One line of the header: the label and the text as given.
struct THeaderField {
  std::string Label;
  std::string Value;
};

// One row of the input table: name, symbol, value text, unit.
struct TInputRow {
  std::string Name;
  std::string Symbol;
  std::string Value;
  std::string Unit;
};

// One direction of a reported case, with its drawing's geometry.
struct TDirectionSection {
  std::string Title;   // "0°方向", "45°方向", or the single direction's "沿弯矩方向"
  std::string Branch;  // full contact or lift-off, with the test that decided it
  std::string Values;  // c and q
  TDirectionGeometry Geometry;
};

// One load case as the sheet shows it.
struct TCaseSection {
  TLoadCase LoadCase = TLoadCase::lcBasicStability;
  std::string Heading;             // the load-case caption
  std::vector<std::string> Loads;  // combination, Fv, e
  std::vector<TDirectionSection> Directions;
  std::vector<std::string> ReportLines;  // exactly as the report writes them
  std::vector<std::string> Notes;        // overturning and the equilibrium check
  // What the window would show instead of a report: its box and the text exactly as shown.
  std::string WindowBox;  // "提示框" (message box) or "错误框" (error box); empty for a report
  std::string WindowText;
};

// One row of the summary table of the five cases.
struct TSummaryRow {
  std::string Case;
  std::string Outcome;
  std::string Stability;
  std::string Pressure;
};

struct TSheetContent {
  std::string Title = kSheetTitle;
  std::vector<THeaderField> Header;  // the given particulars only, in the header's order
  std::vector<TInputRow> Inputs;
  std::vector<TCaseSection> Cases;
  // --all-cases only.
  std::vector<TSummaryRow> Summary;
  std::vector<std::string> SummaryNotes;  // governing cases and the overall verdict
};

// The sheet of one calculation.
TSheetContent SheetOfCase(const TFieldTexts& texts, TFoundationShape shape,
                          const TCaseResult& result, const TSheetHeader& header = {});

// The sheet of the checked load cases of one foundation, each on its own loads.
TSheetContent SheetOfAllCases(const TFieldTexts& texts, TFoundationShape shape,
                              const TAllCasesResult& result, const TSheetHeader& header = {});

// The header's lines: the given particulars among 工程名称, 塔机型号, 计算, 校核, 日期.
std::vector<THeaderField> HeaderFields(const TSheetHeader& header);

// The load combination of a case, e.g. "Fv = 1.6·F2 + F1 + Fg".
std::string CombinationText(TLoadCase loadCase);

}  // namespace cranebase::sheet
