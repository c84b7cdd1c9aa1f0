// What a calculation sheet says, as an outline of plain texts that every writer walks: the title
// and the project's particulars, the inputs, per load case the load combination, each direction's
// branch with c and q, the report lines as the report writes them (or what the window would have
// shown instead), the checks' derivations, the drawings, and for several cases their loads and a
// summary. Every number comes from the case rows; the outline decides no verdict, ratio or
// rounding. No Qt: the WebAssembly build makes the same content.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/all_cases.h"
#include "compute/case_row.h"
#include "content/geometry.h"
#include "core/drawing_description.h"

namespace cranebase::sheet {

inline constexpr const char* kSheetTitle = "塔式起重机基础计算书";
inline constexpr const char* kOverturnStatement = "零应力线已越过基础中心，基础倾覆";
inline constexpr const char* kEquilibriumHeading = "按平衡条件复核：";
inline constexpr const char* kReportHeading = "计算报告（与程序结果区相同）：";

// The kinds of file a sheet is written as.
enum class TSheetFormat {
  sfPdf,   // the printable sheet
  sfHtml,  // a page with the drawings inline, for a browser
  sfOdt,   // an OpenDocument text with the drawings as pictures, to finish in a word processor
};

// The sheet's format from the file name's extension (.pdf, .html/.htm or .odt, any case), or none.
std::optional<TSheetFormat> SheetFormatOf(std::string_view path);

// Whether the file name ends in .svg (any case).
bool IsSvgPath(std::string_view path);

// The project's particulars for the sheet's header, as the project document holds them.
using TSheetHeader = TProjectParticulars;

// One line of the header: the label and the text as given.
struct THeaderField {
  std::string Label;
  std::string Value;
};

// One load case: its heading and the directions that its drawings show.
struct TCaseSection {
  TLoadCase LoadCase = TLoadCase::lcBasicStability;
  std::string Heading;  // the load-case caption
  std::vector<TDirectionSection> Directions;
  // The square's slab under the mast, where the current codes checked its punching.
  std::optional<TPunchingGeometry> Punching;
  // The drawings that the checks' derivations show (the pile cap's plan and section), each
  // described in full by its check.
  std::vector<drawing::TDrawingDescription> Figures;
};

// The kinds of block of the outline, as the writers set them.
enum class TBlockKind {
  bkTitle,       // the sheet's title, centred
  bkHeader,      // the project's particulars, one text per field ("工程名称：…")
  bkHeading,     // a section's heading: "一、基本资料"
  bkSubheading,  // a case's heading: "1、基本稳定性"
  bkParagraph,   // running text, indented by Indent steps
  bkTable,       // a ruled table: its head, then its rows
  bkReport,      // report lines, exactly as the result area shows them, in a monospaced face
  bkDrawings,    // the pressure drawings of a case, side by side
  bkPunching,    // the drawing of a case's punching cone and its section at the mast face
  bkFigure,      // a drawing that a check's derivation shows, described by the check
  bkSignatures,  // the sheet's last block: who calculated, checked and approved it, to sign
};

// The roles that sign a sheet, in the signature block's order.
inline constexpr const char* kSignatureRoles[] = {"计算", "校核", "审核"};
// What stands between a role and its name or the line to sign on: "计算：".
inline constexpr const char* kSignatureSeparator = "：";

// "第 n 页 共 m 页" below the text of every page: the texts before the page's number, between it
// and the number of pages, and after that.
inline constexpr const char* kPageNumberBefore = "第 ";
inline constexpr const char* kPageNumberBetween = " 页 共 ";
inline constexpr const char* kPageNumberAfter = " 页";

// One block of the outline.
struct TSheetBlock {
  TBlockKind Kind = TBlockKind::bkParagraph;
  // What the block is, for the writers' styles and for readers of the outline: "inputs",
  // "loads", "summary" for the tables; empty elsewhere.
  std::string Role;
  // A paragraph's text, a report's lines, a header's fields; a heading's text; the signature
  // block's names, one per role of Head, empty where the name is not given and a line is left to
  // sign on.
  std::vector<std::string> Texts;
  // A table's head and rows; the signature block's roles in Head. A cell left empty lets the text
  // to its left run on over it, so that a message can stand in for a row's numbers.
  std::vector<std::string> Head;
  std::vector<std::vector<std::string>> Rows;
  int Indent = 0;  // a paragraph's indent, in steps
  // The block stays on a page with the one that follows: a heading with its text, the line that
  // introduces the report with the report.
  bool KeepWithNext = false;
  // bkDrawings, bkPunching, bkFigure: the case in TSheetContent::Cases.
  std::size_t Case = 0;
  // bkFigure: the drawing among the case's Figures.
  std::size_t Figure = 0;
};

struct TSheetContent {
  std::string Title = kSheetTitle;
  std::vector<THeaderField> Header;  // the given particulars only, in the header's order
  // Each case with the directions its drawings show, in the sheet's order.
  std::vector<TCaseSection> Cases;
  // The outline that the writers walk, from the title to the last line.
  std::vector<TSheetBlock> Blocks;
};

// The sheet of one calculation, on the texts it ran on.
TSheetContent SheetOfCase(const TCaseRow& row, const TSheetHeader& header = {});

// The sheet of the checked load cases of one foundation, each on its own loads; `texts` are the
// foundation's shared texts, shown where no case got past validation.
TSheetContent SheetOfAllCases(const TFieldTexts& texts, const TAllCasesResult& all,
                              const TSheetHeader& header = {});

// The header's lines: the given particulars among 工程名称, 塔机型号, 计算, 校核, 日期.
std::vector<THeaderField> HeaderFields(const TSheetHeader& header);

// The case whose drawing stands for all of them: the governing stability case where it was
// reported, else the governing pressure case; none when neither has a drawing. For a type with
// drawings of its own alone, the first governing case that has them.
std::optional<std::size_t> DrawingCaseIndex(const TSheetContent& sheet, const TAllCasesResult& all);

// The drawing of a case that --svg writes: its pressure drawings side by side, or where it has
// none its checks' drawings side by side.
drawing::TDrawingDescription CaseDrawing(const TCaseSection& section);

// The blocks of the outline with the role, in order.
std::vector<const TSheetBlock*> BlocksWithRole(const TSheetContent& sheet, std::string_view role);

}  // namespace cranebase::sheet
