// One foundation under every load case: each case run to its end, and the cases that govern.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/case_row.h"
#include "compute/compute.h"

namespace cranebase {

// Whether every case of a foundation is safe.
enum class TOverallVerdict {
  ovPassed,      // every case reported, and each passed both stability and ground pressure
  ovFailed,      // some case failed a verdict, or its resultant lies outside the base
  ovIncomplete,  // nothing failed, but some case ended in a message or a fault
};

// What a calculation sheet's header says of the project, as the project document holds it; an
// empty text was not given.
struct TProjectParticulars {
  std::string Name;      // 工程名称
  std::string Crane;     // 塔机型号
  std::string Designer;  // 计算
  std::string Checker;   // 校核
  std::string Date;      // 日期

  bool operator==(const TProjectParticulars&) const = default;
};

// One load case to check, with the field texts it runs on: a crane's maker gives the loads per
// state (working, storm, erection), so M, FH, F1 and F2 differ from case to case.
struct TCaseRequest {
  TLoadCase LoadCase = TLoadCase::lcBasicStability;
  TFieldTexts Texts;
};

// The field texts that a case gives itself; a field it leaves out (none) is taken from the
// foundation's shared texts.
using TOwnFieldTexts = std::array<std::optional<std::string>, kFieldCount>;

// The case's texts: its own where it gives them, the shared ones elsewhere.
TFieldTexts MergeFieldTexts(const TFieldTexts& shared, const TOwnFieldTexts& own);

// The case that governs one check among the checked cases.
struct TGoverningCase {
  const TCheckEntry* Entry = nullptr;
  // None when no case counts for the check (none was reported).
  std::optional<TLoadCase> LoadCase;
};

struct TAllCasesResult {
  TFoundationShape Shape = TFoundationShape::shpSquare;
  // The checked cases, in the order of the load-case table.
  std::vector<TCaseRow> Cases;
  // For each check of the list that names a governing case, in the list's order: for stability
  // the case nearest to overturning (a resultant outside the base, the largest e of those,
  // otherwise the smallest c, for the square of c0 and c45, where c is the equilibrium line's
  // wherever the check's method cannot follow the base past the centre); for ground pressure the
  // case with the highest peak pressure relative to [PB].
  std::vector<TGoverningCase> Governing;
  TOverallVerdict Verdict = TOverallVerdict::ovIncomplete;
  // Whether the cases were checked by the current codes too ("code").
  bool CodeInput = false;

  // The governing case of the check with the key, or none.
  std::optional<TLoadCase> GoverningOf(std::string_view key) const;
};

// The closing lines of an all-cases table or sheet, in Chinese like the report, for a foundation
// checked by the design's stability and ground pressure alone.
std::string OverallVerdictText(TOverallVerdict verdict);
// The same naming every check of the design's set that ran, saying where the current codes were
// checked too, and where their structural checks (punching, reinforcement) were not made; for a
// type checked by a set of its own alone, naming the set, the checks that failed and those that
// the input left undone.
std::string OverallVerdictText(const TAllCasesResult& all);
// "稳定性控制工况：暴风侵袭"; "无" where no case counts; with the crane's state where the check's
// set names it: "承台受弯控制工况：暴风侵袭（非工作状态）".
std::string GoverningText(const TGoverningCase& governing);

// The five load cases of one foundation, all on the same texts.
TAllCasesResult RunAllCases(const TFieldTexts& texts, TFoundationShape shape,
                            std::string_view separator = kFullStop,
                            const std::optional<TCodeInput>& code = std::nullopt,
                            const std::any& own = std::any());

// The chosen load cases of one foundation, each on its own texts, put into the table's order;
// the governing cases and the verdict are taken over these cases alone. Texts are read, and
// numbers written, with the separator given; `own` is the input of a type with a calculation of
// its own, as ReadOwnInput read it.
TAllCasesResult RunCases(TFoundationShape shape, const std::vector<TCaseRequest>& cases,
                         std::string_view separator = kFullStop,
                         const std::optional<TCodeInput>& code = std::nullopt,
                         const std::any& own = std::any());

}  // namespace cranebase
