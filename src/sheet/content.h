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

// The project's particulars for the sheet's header, as the project document holds them.
using TSheetHeader = TProjectParticulars;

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

// One row of the loads table: a checked case with the loads it ran on. A value is the validated
// number as the report writes numbers; where validation stopped before the field was read, its
// text as typed in quotation marks; FH under basic stability is not counted.
struct TLoadRow {
  std::string Case;
  std::string Moment;          // M, kN·m
  std::string HorizontalLoad;  // FH, kN
  std::string SelfWeight;      // F1, kN
  std::string MaxLiftLoad;     // F2, kN
  std::string VerticalLoad;    // Fv, kN, to 0.01 kN; "—" where the check did not run
};

// One row of the summary table of the checked cases, its numbers rounded as a hand calculation
// writes them. The square gives both directions; the other types leave the 45° values empty.
struct TSummaryRow {
  std::string Case;
  // What the window showed instead of a report ("提示：…" or "错误：…"); empty for a report.
  std::string Outcome;
  std::string E;      // m
  std::string C;      // m; the square's 0° direction
  std::string C45;    // m
  std::string Q;      // kPa; the square's 0° direction
  std::string Q45;    // kPa
  std::string Ratio;  // the larger q over [PB]
  std::string Stability;
  std::string Pressure;
  // kStabilityMark, kPressureMark, both joined by "、", or empty.
  std::string Governing;
};

inline constexpr const char* kStabilityMark = "稳";
inline constexpr const char* kPressureMark = "压";
inline constexpr const char* kGoverningLegend =
    "注：“控制”栏中“稳”为稳定性控制工况，“压”为地面压应力控制工况。";
// The summary's c where the cross's check gives no position but the mark c = −1.
inline constexpr const char* kPastCentre = "越过中心";

struct TSheetContent {
  std::string Title = kSheetTitle;
  std::vector<THeaderField> Header;  // the given particulars only, in the header's order
  // The foundation's data; for a single calculation its loads too.
  std::vector<TInputRow> Inputs;
  // --all-cases only: each checked case with its own loads.
  std::vector<TLoadRow> Loads;
  std::vector<TCaseSection> Cases;
  // --all-cases only.
  bool Square = false;  // whether the summary has the 45° columns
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
