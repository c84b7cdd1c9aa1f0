// The list of checks: what a case is checked for. A check is one entry: its name, the types it
// applies to, the inputs it reads, its named results and its verdict. The case row runs the
// entries; the answer, the tables and the sheet show whatever the entries give, so a new check is
// a new entry, its function and its tests.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "checks/foundation_type.h"
#include "compute/case_row.h"
#include "core/drawing_description.h"

namespace cranebase {

struct TCheckSetInfo {
  TCheckSet Set;
  // The object of the answer that holds the set's values for a reported case: "values".
  const char* AnswerKey;
  // Whether that object also holds the verdicts and whether the case passed; the design's answer
  // gives its verdicts in the report lines alone.
  bool AnswerVerdicts;
  const char* PassedText;  // "通过"
  const char* FailedText;  // "未通过"
  // Whether the set runs only where the input gives the current codes' values ("code").
  bool NeedsCodeInput;
  // Its part of the sheet and its table's title; empty for the design's, which the sheet shows
  // as it always did.
  const char* Title;
  // How the overall verdict names the set where it is a type's only one: "桩基础各项验算"; empty
  // for the sets of the raft, whose overall verdict names their checks.
  const char* Name;
  // Whether its tables and governing lines name the crane's state beside each load case: the
  // pile cap's checks take the maker's loads of a state (JGJ/T 187-2019), not the load case's
  // combination.
  bool NamesState;
};

const TCheckSetInfo& CheckSetInfo(TCheckSet set);

// How strongly a case governs a check: a higher tier always governs a lower one, and within a
// tier the greater key. Compared as a pair.
struct TGoverningKey {
  int Tier = 0;
  double Key = 0;

  auto operator<=>(const TGoverningKey&) const = default;
};

// A named result that a check gives.
struct TResultInfo {
  // In the answer: "c"; a result given per direction gets each direction's suffix, "c0", "c45".
  std::string Key;
  std::string Symbol;  // as tables and the sheet head it: "c", "q/[PB]"
  std::string Unit;    // "m", "kPa"; empty for a ratio
  bool PerDirection = false;
  unsigned ShownIn = kShownEverywhere;
  // The answer gives its text, as a string ("C20@150"), where it is no number.
  bool TextInAnswer = false;
};

struct TCheckEntry {
  std::string Key;        // the answer's name for it: "stability"
  std::string Name;       // its verdict column and governing line: "稳定性"
  std::string ShortName;  // a narrow column's head: "压应力"
  std::string Mark;       // the summary's governing mark: "稳"
  TCheckSet Set = TCheckSet::csDesign;
  // Which of the types that have its set it applies to (EveryTypeOfTheSet: all of them).
  bool (*Applies)(const TFoundationType& type) = nullptr;
  // Its named results, in the order the tables show them.
  std::vector<TResultInfo> Results;
  // Fills the check's named results, verdict and reason from the row, whose loads and directions
  // are already there (and may add derivation steps of its own).
  void (*Run)(const TCaseRow& row, TCheckRow& check) = nullptr;
  // How strongly the case governs the check; none where the case does not count. A check
  // without it names no governing case.
  std::optional<TGoverningKey> (*Governs)(const TCaseRow& row) = nullptr;
  // The design's report lines state its verdict (stability and ground pressure): a single case's
  // answer and text need not repeat it. Every other check's verdict is shown beside the report.
  bool StatedByReport = false;
  // Writes the sheet's steps of the check from what Run computed (the expressions its values were
  // evaluated by), after the steps Run added; called only where a front end shows them, for a
  // batch of answers never prints one.
  std::vector<TDerivationStep> (*Derive)(const TCaseRow& row, const TCheckRow& check) = nullptr;
  // It gives the case no verdict of its own: values alone (the piles' reactions), or requirements
  // each with its own verdict on the sheet that validation has held already (the pile cap's
  // detailing). Its tables give it no verdict column, the answer no verdict.
  bool NoVerdict = false;
  // The answer's verdicts hold its key also where it gave the case no verdict, as null: a check
  // that some cases need and others not (the uplift of a pulled pile), or that the input leaves
  // undone (the horizontal capacity without Rha).
  bool NullVerdictAnswered = false;
  // The drawings that the sheet shows under its derivation of a case; none where there are none.
  std::vector<drawing::TDrawingDescription> (*Figures)(const TCaseRow& row) = nullptr;

  bool AppliesTo(TFoundationShape shape) const;
  // Whether it runs for a case of the type, with or without the current codes' input.
  bool RunsFor(TFoundationShape shape, bool codeInput) const;
};

// For TCheckEntry::Applies: the check applies to every type that has its set. (The refused
// ballast type never gets as far as a check, but its tables of cases keep the columns and the
// governing lines of the design's checks, empty.)
bool EveryTypeOfTheSet(const TFoundationType& type);

// The list, in the order the tables and the sheet show the checks.
const std::deque<TCheckEntry>& CheckList();

// Appends a check to the list: for a build that carries checks of its own. Must come before any
// case is checked; rows made before keep the checks they had.
const TCheckEntry& RegisterCheck(TCheckEntry entry);

// "通过" or "未通过", as the set writes its verdicts.
std::string VerdictText(TCheckSet set, bool passed);

// The order in which a front end lays out the values of a set.
enum class TValueOrder {
  voByDirection,  // direction by direction as the report lines give them, then the whole case's
  voByCheck,      // check by check, each in its own order
};

// One column of a table of cases: a named result of a check, in one direction where it is given
// per direction.
struct TValueColumn {
  const TCheckEntry* Entry = nullptr;
  const TResultInfo* Result = nullptr;
  int Direction = kWholeCase;
  std::string Key;  // the value's key in a row: "c0"
};

// The columns of the set's checks for the type that show in `where`, in the order asked for. The
// same for every case of a type, so made once; a check registered later makes them anew. The
// columns of a set that needs the current codes' input are there whether a case gives it or not:
// a front end asks for them only where the cases ran the set (CheckSetsOf).
const std::vector<TValueColumn>& SetColumns(TFoundationShape shape, TCheckSet set, TShownIn where,
                                            TValueOrder order);

// The row's value of the column; none where the check did not give it.
const TShownValue* FindValue(const TCaseRow& row, const TValueColumn& column);

// Adds the value of the entry's named result `key` (in the direction, where it is given per
// direction) to the check's values, as the entry declares it. A key the entry does not declare
// throws std::logic_error: a check's own slip, which its tests find at once.
void AddValue(const TCaseRow& row, TCheckRow& check, std::string_view key, int direction,
              std::optional<double> value, std::string text);

// Adds a quantity under its answer key (TName::Key), its value the expression's and its text as
// its kind is written (core/quantity.h).
void AddValue(const TCaseRow& row, TCheckRow& check, const TExpression& quantity,
              int direction = kWholeCase);

// The steps of the check's derivation on the sheet: those its Run added, then its Derive's.
std::vector<TDerivationStep> DerivationOf(const TCaseRow& row, const TCheckRow& check);

// A step that checks: its statement, the comparison's formula ("pk = (Fk + Gk)/A ≤ fa"), the
// numbers of its left side ("pk = (1416 + 1260)/36"), its result ("pk = 74.33 kPa ≤ fa =
// 225 kPa"), the verdict and the utilisation.
TDerivationStep CheckStep(TRichText text, const TComparison& comparison,
                          std::string_view separator);

// A step that derives a quantity: its statement, "fa = fak + …", "fa = 200 + …", "fa = 245.6 kPa".
TDerivationStep QuantityStep(TRichText text, const TExpression& quantity,
                             std::string_view separator);

// The sets that have a check for the type, in their order; with `codeInput`, those that need it
// too.
const std::vector<TCheckSet>& CheckSetsOf(TFoundationShape shape, bool codeInput);

// Whether the case passed the set: every check of it that judged the case; the current codes' by
// the mode's verdict, which holds where their structural checks were not made.
bool SetPassed(const TCaseRow& row, TCheckSet set);

// Whether some check of the set gave the case a value or a verdict: how a type's own set judged a
// case (its calculation ran to its end).
bool SetGaveResults(const TCaseRow& row, TCheckSet set);

// Whether some check of the set that ran for the case gave a verdict that its report lines do not
// state, so that a single case's answer and text must show the set's verdicts beside them.
bool HasUnstatedVerdicts(const TCaseRow& row, TCheckSet set);

// The set's verdict on the case as its tables write it; empty where the set gives none (the
// design's verdicts are its checks' own, and a type's own set gives none to a case that it did
// not judge).
std::string SetVerdictText(const TCaseRow& row, TCheckSet set);

// What the tables of a set write beside its verdicts: the reasons of its checks, then, beside the
// design's verdicts, the case's warnings.
std::vector<std::string> CaseNotes(const TCaseRow& row, TCheckSet set);

// The checks of the list that run for a case of the type (TCheckEntry::RunsFor), with or without
// the current codes' input, in the list's order: made once, for every case of a type asks the same,
// and anew when a check or a type is registered.
const std::vector<const TCheckEntry*>& ChecksRunFor(TFoundationShape shape, bool codeInput);

// The checks of the list that apply to the type, in the list's order.
std::vector<const TCheckEntry*> ChecksOf(TFoundationShape shape);

}  // namespace cranebase
